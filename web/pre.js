// Runs before the game starts (linked in front of frosting.js).
//
// - The game's options come from the page address, only the few a page may
//   ask for (?autoplay[=touch]&shots&fast, ?timing); anything else in the
//   address is left alone, never handed to the game.
// - With ?autoplay=touch the autoplay's presses wait in Module.touchRelay for
//   the page (a test) to send them back as touches.
// - The settings folder SDL gives the game (/libsdl/...) lives in IndexedDB:
//   read back before main() starts, and copied out whole, in one storage
//   transaction, after each settings file has been safely replaced.

Module['arguments'] = Module['arguments'] || (function () {
  var q = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var args = [];
  if (q.has('autoplay')) args.push('--autoplay');
  if (q.get('autoplay') === 'touch') args.push('--touch-relay');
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

// The touch relay: the one pointer action the game waits for, in its screen
// pixels and with the canvas's place on the page, so a test can touch there,
// and the game's frame count when it was sent.
// next(afterId, ms) answers the first action with a higher id, or null after
// ms milliseconds without one.
Module['touchRelay'] = (function () {
  var pending = null, waiters = [];
  var ACTIONS = ['down', 'move', 'up'];
  return {
    publish: function (id, action, x, y, width, height, frame) {
      var r = Module['canvas'].getBoundingClientRect();
      pending = { id: id, action: ACTIONS[action], x: x, y: y, width: width, height: height, frame: frame,
        page: { left: r.left, top: r.top, width: r.width, height: r.height } };
      var ready = waiters;
      waiters = [];
      ready.forEach(function (w) { w(); });
    },
    settle: function () { pending = null; },
    pending: function () { return pending; },
    next: function (afterId, ms) {
      return new Promise(function (resolve) {
        var done = false;
        function look() {
          if (done) return;
          if (pending && pending.id > afterId) { done = true; resolve(pending); }
          else waiters.push(look);
        }
        setTimeout(function () { if (!done) { done = true; resolve(null); } }, ms);
        look();
      });
    }
  };
})();
