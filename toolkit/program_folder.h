// The program's folder: where the running executable lies, the home of its files.
#pragma once

#include <string>

namespace quonder {

// The folder of the running executable, links resolved, without a trailing '/' ("" when the
// executable lies in the root folder). "." when the system cannot tell.
std::string ProgramFolder();

} // namespace quonder
