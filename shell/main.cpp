// The game's entry point.
#include <cstdio>

int main() {
    std::puts("Quonder is built; its windows are not there yet.");
    return 0;
}
