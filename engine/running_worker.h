#pragma once
// The worker whose Execute() runs, for the callbacks whose user word is not
// the worker (the memory test's progress).

class tboot_1;

tboot_1* RunningWorker();
void SetRunningWorker(tboot_1* worker);
