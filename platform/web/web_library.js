// JavaScript the module links in. SDL's audio and events call emscripten's
// autoResumeAudioContext and dynCall from their inline JavaScript, which the linker cannot
// see: a function of ours that needs them brings them in (emscripten's own SDL port does the
// same through its settings).
mergeInto(LibraryManager.library, {
  evc_web_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  evc_web_keep_sdl_helpers: function() {},

  // The browser has no CPU clock. The main thread's busy clock stands in for one: it runs
  // while the module works on the main thread (a frame, a wake, the page hidden or shown),
  // from evc_busy_enter to evc_busy_leave, and stands still between them. A worker has none.
  $evcBusy: {ms: 0, since: 0, depth: 0},
  evc_busy_enter__deps: ['$evcBusy'],
  evc_busy_enter: function() {
    if (evcBusy.depth++ == 0) evcBusy.since = performance.now();
  },
  evc_busy_leave__deps: ['$evcBusy'],
  evc_busy_leave: function() {
    if (evcBusy.depth > 0 && --evcBusy.depth == 0) evcBusy.ms += performance.now() - evcBusy.since;
  },

  // emscripten's own, with the CPU clocks (process and thread: the same here, the main
  // thread's) read from the busy clock.
  clock_gettime__sig: 'iii',
  clock_gettime__deps: ['emscripten_get_now', 'emscripten_get_now_is_monotonic', '$setErrNo', '$evcBusy'],
  clock_gettime: function(clk_id, tp) {
    var now;
    if (clk_id === {{{ cDefine('CLOCK_REALTIME') }}}) {
      now = Date.now();
    } else if ((clk_id === {{{ cDefine('CLOCK_MONOTONIC') }}} || clk_id === {{{ cDefine('CLOCK_MONOTONIC_RAW') }}}) && _emscripten_get_now_is_monotonic) {
      now = _emscripten_get_now();
    } else if ((clk_id === 2 || clk_id === 3) && !ENVIRONMENT_IS_PTHREAD) {
      // CLOCK_PROCESS_CPUTIME_ID and CLOCK_THREAD_CPUTIME_ID (musl's numbers)
      now = evcBusy.ms + (evcBusy.depth > 0 ? performance.now() - evcBusy.since : 0);
    } else {
      setErrNo({{{ cDefine('EINVAL') }}});
      return -1;
    }
    {{{ makeSetValue('tp', C_STRUCTS.timespec.tv_sec, '(now/1000)|0', 'i32') }}};
    {{{ makeSetValue('tp', C_STRUCTS.timespec.tv_nsec, '((now % 1000)*1000*1000)|0', 'i32') }}};
    return 0;
  },
});
