// Runs before the game starts (linked in front of frosting.js).
//
// - The game's options come from the page address, only the few a page may
//   ask for (?autoplay&shots&fast, ?timing); anything else in the address is left
//   alone, never handed to the game.
// - The settings folder SDL gives the game (/libsdl/...) lives in IndexedDB:
//   read back before main() starts, and copied out whole, in one storage
//   transaction, after each settings file has been safely replaced.

Module['arguments'] = Module['arguments'] || (function () {
  var q = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var args = [];
  if (q.has('autoplay')) args.push('--autoplay');
  if (q.has('autoplay') && q.has('shots')) args.push('--screenshot-dir', '/shots');
  if (q.has('timing')) args.push('--timing');
  if (q.has('frames') && /^[0-9]{1,7}$/.test(q.get('frames'))) args.push('--frames', q.get('frames'));
  // The autoplay as fast as the page can draw it (tests), not at 60 frames a second.
  Module['unpaced'] = q.has('autoplay') && q.has('fast');
  return args;
})();

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  if (Module['arguments'].indexOf('--screenshot-dir') >= 0) FS.mkdir('/shots');
  addRunDependency('frosting-settings');
  FS.syncfs(true, function (err) {
    if (err) console.error('settings: browser storage unreadable (' + err + '); using defaults');
    removeRunDependency('frosting-settings');
  });
});

(function () {
  var busy = false, again = false;
  Module['persisted'] = 0;
  Module['frostingPersist'] = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('settings: not kept in browser storage (' + err + ')');
      else Module['persisted']++;
      if (again) { again = false; Module['frostingPersist'](); }
    });
  };
})();
