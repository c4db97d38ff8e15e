// Kestrom: parses the launch parameters, builds the host and boots the game.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: kestrom [key=value ...]");
        return 0;
    }
    std::puts("Kestrom: the game window is not built yet.");
    return 0;
}
