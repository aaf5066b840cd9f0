// JavaScript the module links in. SDL's audio and events call emscripten's
// autoResumeAudioContext and dynCall from their inline JavaScript, which the linker cannot
// see: a function of ours that needs them brings them in (emscripten's own SDL port does the
// same through its settings).
mergeInto(LibraryManager.library, {
  evc_web_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  evc_web_keep_sdl_helpers: function() {},
});
