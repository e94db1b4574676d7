// kestrel-city: the game, headless. See the README for the options.

#include "app/Program.h"

int main(int argc, char** argv) {
    return kestrel::app::RunProgram(argc, argv);
}
