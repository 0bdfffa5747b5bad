#pragma once
// The worker's routines under the run's retry rule: retries only with "USB
// Download Without Battery" on, at most g_DownloadRetryTimes of them, each
// announced by RetryWaitCallback on the worker.

#include "engine/tboot.h"
#include "platform/vcl/ansi_string.h"

// Gives `wrapper` the run's rule and runs it; its final status.
int RunWithRunRetries(RetryImp& wrapper, tboot_1* worker);

template <int (tboot_1::*M)()>
int WithRetries(tboot_1* worker) {
  tboot_1::RetryWrapper_0<tboot_1, M> wrapper(worker);
  return RunWithRunRetries(wrapper, worker);
}

template <int (tboot_1::*M)(bool&, bool&, vcl::AnsiString&)>
int WithRetries(tboot_1* worker, bool& preserve, bool& useComNumber, vcl::AnsiString& folder) {
  tboot_1::RetryWrapper_3<tboot_1, bool, bool, vcl::AnsiString, M> wrapper(worker, preserve,
                                                                           useComNumber, folder);
  return RunWithRunRetries(wrapper, worker);
}
