// JavaScript the browser build links in (emcc --js-library).
mergeInto(LibraryManager.library, {
  // SDL's audio calls these from its own JavaScript: the first resumes sound on the first touch,
  // click or key, which browsers wait for before they play anything.
  spire_sync_files__deps: ['$autoResumeAudioContext', '$dynCall'],
  // SDL sizes the canvas as its page size times this, and again on every resize: capped, the
  // canvas has at most that many pixels per CSS pixel and the page scales it up (pixelated).
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Module.spireMaxPixelRatio > 0 ? Math.min(ratio, Module.spireMaxPixelRatio) : ratio;
  },
  spire_set_max_pixel_ratio: function(ratio) {
    Module.spireMaxPixelRatio = ratio;
  },
  // Copies the persistent folders to IndexedDB; a call during a copy starts one more after it.
  spire_sync_files: function() {
    if (Module.spireSyncing) {
      Module.spireSyncAgain = true;
      return;
    }
    Module.spireSyncing = true;
    var run = function() {
      FS.syncfs(false, function(err) {
        if (err) console.error('settings: saving to IndexedDB failed: ' + err);
        if (Module.spireSyncAgain) {
          Module.spireSyncAgain = false;
          run();
          return;
        }
        Module.spireSyncing = false;
        Module.spireSynced = (Module.spireSynced || 0) + 1;
      });
    };
    run();
  },
});
