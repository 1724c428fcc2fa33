// The built-in pictures as the game shows them: painted once at build time, carried packed in the
// executable and unpacked when a window first loads (the painting code is not in the game).
#pragma once

#include "assets/picture_pack.h"

namespace quonder {

// Every picture the screens show, in the order of the packed block.
enum class BuiltInPicture {
    MenuBackground,
    GameBackground,
    HighScoresBackground,
    ControlsBackground,
    HelpBackground,
    CreditsBackground,
    EmptyWell,
    NextBox,
    WellTiles,
    PreviewTiles,
    HelpNormalPieces,
    HelpColourGenocide,
    HelpColumnBuster,
    HelpRowEater,
    WindowIcon, // 32 by 32, with its opacity
};
inline constexpr int BuiltInPictureCount = 15;

// The picture unpacked from the executable. Should its packed bytes be damaged, the message goes
// to standard error and the picture is empty (the window then shows its plain colour).
PictureWithAlpha LoadBuiltInPicture(BuiltInPicture which);

// The packed block itself, as embedded in the executable.
std::span<const uint8_t> BuiltInPicturePack();

} // namespace quonder
