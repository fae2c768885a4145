// std::thread in a page built without threads (SharedArrayBuffer needs a cross-origin isolated
// page, which a phone opening the game over the local network does not get): a new thread's
// start routine is queued and runs, on the page's one thread, when the thread is joined or at
// runPendingThreads(), which the web backend calls after every frame. The engine's picture
// saves, its only threads, thus land before the next frame, as the headless player has them.
//
// Limits: a routine that waits for its caller would never return; the engine has none.
#pragma once

namespace backends {

// Runs the start routines not yet run, oldest first.
void runPendingThreads();

}  // namespace backends
