// The quillane binary's entry: the command line, then a window, a script, the monkey or the demo.
#pragma once

namespace player {

int runMain(int argc, char** argv);

}  // namespace player
