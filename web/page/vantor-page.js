// The page around the program: its command line from the query, the persistent settings folder,
// the replay script, recordings offered as downloads, sound unlocked on the first touch, the back gesture, full screen, and what
// quitting means in a browser. The program calls back through Module.vantorPersist and
// Module.vantorQuit (src/backend/web/browser.cpp).
(function () {
  "use strict";

  var SETTINGS_DIR = "/settings";
  var REPLAY_DIR = "/replay";
  var params = new URLSearchParams(window.location.search);
  var statusBox = document.getElementById("status");
  var canvas = document.getElementById("canvas");

  function setStatus(text) {
    statusBox.textContent = text || "";
  }

  // ?scene=NAME&script=FILE&seed=N as the program's own options. The script is a file beside the
  // page: a bare name, never a path or another site's address.
  var args = [];
  var scriptName = null;
  if (params.has("scene")) args.push("--scene", params.get("scene"));
  if (params.has("seed")) args.push("--seed", params.get("seed"));
  if (params.has("script")) {
    var asked = params.get("script");
    if (/^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(asked)) {
      scriptName = asked;
      args.push("--script", REPLAY_DIR + "/" + scriptName);
    } else {
      console.error("replay: the script must be a file name beside the page, not " + JSON.stringify(asked));
    }
  }

  // Settings live in an IndexedDB-backed folder, read before the program starts and written
  // through after every change; one write-through at a time, the last change never lost.
  var syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error("settings: cannot be stored in this browser (" + err + ")");
      if (again) { again = false; persist(); }
    });
  }

  function mountSettings() {
    FS.mkdir(SETTINGS_DIR);
    try {
      FS.mount(IDBFS, {}, SETTINGS_DIR);
    } catch (e) {
      console.error("settings: no persistent storage in this browser; they last this visit only");
      return;
    }
    addRunDependency("settings");
    FS.syncfs(true, function (err) {
      if (err) console.error("settings: cannot be read from this browser's storage (" + err + ")");
      removeRunDependency("settings");
    });
  }

  function fetchScript() {
    if (!scriptName) return;
    addRunDependency("replay");
    fetch(scriptName, { cache: "no-store" })
      .then(function (r) {
        if (!r.ok) throw new Error("HTTP " + r.status);
        return r.text();
      })
      .then(function (text) {
        FS.mkdir(REPLAY_DIR);
        FS.writeFile(REPLAY_DIR + "/" + scriptName, text);
      })
      .catch(function (e) {
        console.error("replay: " + scriptName + " cannot be fetched (" + e.message + ")");
      })
      .then(function () { removeRunDependency("replay"); });
  }

  // Browsers start sound only after a gesture: every audio context the program made resumes on
  // the first touch, click or key, and the back gesture is armed then too (a history entry made
  // without a gesture would be skipped by the back button).
  var unlocked = false;
  function audioContexts() {
    var found = [];
    if (typeof AL !== "undefined" && AL.contexts) {
      for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx) found.push(c.audioCtx);
      }
    }
    return found;
  }
  function unlock() {
    var contexts = audioContexts();
    contexts.forEach(function (ac) {
      if (ac.state !== "running") ac.resume();
      // A silent buffer played inside the gesture, which some mobile browsers also want.
      var source = ac.createBufferSource();
      source.buffer = ac.createBuffer(1, 1, 22050);
      source.connect(ac.destination);
      source.start(0);
    });
    if (!unlocked) armBack();
    unlocked = true;
    if (contexts.length && contexts.every(function (ac) { return ac.state === "running"; })) {
      ["pointerup", "touchend", "click", "keydown"].forEach(function (type) {
        window.removeEventListener(type, unlock, true);
      });
    }
  }
  ["pointerup", "touchend", "click", "keydown"].forEach(function (type) {
    window.addEventListener(type, unlock, true);
  });

  // The back gesture goes one level back in the program, as Escape does, instead of leaving.
  function armBack() {
    history.pushState({ vantor: true }, "");
    window.addEventListener("popstate", function () {
      if (Module._vantor_back) Module._vantor_back();
      history.pushState({ vantor: true }, "");
    });
  }

  // Full screen on request, turned to landscape where the browser allows it.
  document.getElementById("fullscreen").addEventListener("click", function () {
    var el = document.documentElement;
    var request = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(el)).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
    }).catch(function () {});
    canvas.focus();
  });

  // Quitting a page: the frames stop and the page offers to start again.
  function quit() {
    // The last frame would stay frozen under the notice, its controls seemingly live.
    canvas.style.visibility = "hidden";
    document.getElementById("closed").hidden = false;
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
  }
  document.getElementById("again").addEventListener("click", function () {
    window.location.reload();
  });

  // A finished recording, offered as a download beside the canvas (it is also kept in the
  // browser's storage with the settings). The link holds the newest one.
  var recordingUrl = null;
  function offerDownload(file) {
    var text;
    try {
      text = FS.readFile(file, { encoding: "utf8" });
    } catch (e) {
      console.error("recording: " + file + " cannot be read back (" + e + ")");
      return;
    }
    if (recordingUrl) URL.revokeObjectURL(recordingUrl);
    recordingUrl = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
    var link = document.getElementById("recording");
    link.href = recordingUrl;
    link.download = file.split("/").pop();
    link.dataset.file = file;
  }
  // The canvas's own Download control (beside Record) hands the newest recording over: a link
  // shown over the canvas would cover its controls on a 16:9 phone.
  function download(file) {
    offerDownload(file);
    if (recordingUrl) document.getElementById("recording").click();
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountSettings, fetchScript],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    setStatus: setStatus,
    monitorRunDependencies: function (left) {
      if (left === 0) setStatus("");
    },
    onAbort: function (what) {
      setStatus("The simulator stopped: " + what);
    },
    vantorPersist: persist,
    vantorQuit: quit,
    vantorOfferDownload: offerDownload,
    vantorDownload: download,
    vantorFailed: function (why) { setStatus("The simulator cannot start: " + why); },
  };
  setStatus("Loading…");
  canvas.focus();
})();
