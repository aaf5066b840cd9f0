// Runs first inside the module. The worker threads the game starts are made ready before
// it runs (a thread made later starts only once the page's script returns, too late for a
// frame that waits for it): as many as the game asks for on this many cores, the
// compositor's bands (half the cores, 2 to 4, one of them on the main thread), the
// rasterisers' (half the cores, 1 to 4) and the sound decoder's, and one to spare.
Module['evcPool'] = (function() {
  var cores = (typeof navigator !== 'undefined' && navigator.hardwareConcurrency) || 4;
  var bands = Math.min(4, Math.max(2, cores >> 1)) - 1;
  var rasters = Math.min(4, Math.max(1, cores >> 1));
  return bands + rasters + 2;
})();

// A file under /prefs written, renamed or removed marks the preferences for the next frame
// to store (the game writes a file beside its preferences and renames it over them).
function watchPrefs() {
  var under = function(path) { return typeof path === 'string' && path.indexOf('/prefs/') === 0; };
  var mark = function(path) { if (under(path)) Module['evcPrefsTouched'] = true; };
  var write = FS.write, rename = FS.rename, unlink = FS.unlink;
  FS.write = function(stream) {
    mark(stream && stream.path);
    return write.apply(this, arguments);
  };
  FS.rename = function(from, to) {
    mark(from);
    mark(to);
    return rename.apply(this, arguments);
  };
  FS.unlink = function(path) {
    mark(path);
    return unlink.apply(this, arguments);
  };
}

// The preferences are read from IndexedDB while the module loads, not after: main() finds
// them in /prefs (or, when the browser keeps no files for the page, the reason why).
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function() {
  var done = function(error) {
    Module['evcStorageError'] = error;
    removeRunDependency('evc-prefs');
  };
  addRunDependency('evc-prefs');
  try {
    FS.mkdir('/prefs');
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/prefs');
    watchPrefs();
    FS.syncfs(true, function(err) { done(err ? String(err.message || err) : ''); });
  } catch (e) {
    done(String((e && e.message) || e));
  }
});
