// The page around the program: what it loads and in which order (the title's data package
// first, the devices' after the title's first frame), its command line from the query, the
// settings folder in the browser's storage, the replay script, recordings offered as downloads,
// sound unlocked on the first touch and held while the page is hidden, the back gesture, full
// screen, what quitting means in a browser, and why it cannot start. The program calls back
// through Module.vantor* (src/backend/web/browser.cpp).
(function () {
  "use strict";

  var SETTINGS_DIR = "/settings";
  var REPLAY_DIR = "/replay";
  var MAX_PIXEL_RATIO = 2;
  var boot = JSON.parse(document.getElementById("boot").textContent);
  var params = new URLSearchParams(window.location.search);
  var canvas = document.getElementById("canvas");

  // Drawn at most at twice the page's CSS pixels: a phone's third pixel is not seen from a hand's
  // length away, and costs its GPU half again as much work a frame.
  (function capPixelRatio() {
    var own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
    var read = own && own.get ? own.get.bind(window) : function () { return 1; };
    try {
      Object.defineProperty(window, "devicePixelRatio", {
        configurable: true,
        get: function () { return Math.min(MAX_PIXEL_RATIO, read() || 1); },
      });
    } catch (e) {}
  })();

  // --- what the page shows besides the canvas

  var loading = document.getElementById("loading");
  var loadingText = document.getElementById("loading-text");
  var loadingBar = document.getElementById("loading-bar");
  var loadingShown = "";
  function showLoading(what, fraction) {
    var percent = Math.max(0, Math.min(100, Math.floor(fraction * 100)));
    var text = "Loading " + what + "… " + percent + "%";
    // Asked at every few kilobytes that come: the page changes only when what it says does.
    if (!loading.hidden && text === loadingShown) return;
    loadingShown = text;
    loading.hidden = false;
    loadingText.textContent = text;
    loadingBar.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }
  function hideLoading() {
    loading.hidden = true;
  }

  // A note at the foot of the screen for a few seconds.
  var noticeBox = document.getElementById("notice");
  function notice(text) {
    noticeBox.textContent = text;
    noticeBox.hidden = false;
    setTimeout(function () { noticeBox.hidden = true; }, 6000);
  }

  // The program has ended, or cannot start: the reason stays on screen, with a way back in.
  var ended = false;
  function end(why) {
    ended = true;
    hideLoading();
    document.body.classList.remove("waiting");
    document.getElementById("closed-why").textContent = why;
    document.getElementById("closed").hidden = false;
    // The last frame would stay frozen under the notice, its controls seemingly live.
    canvas.style.visibility = "hidden";
    if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
  }
  document.getElementById("again").addEventListener("click", function () {
    window.location.reload();
  });

  // ?scene=NAME&script=FILE&seed=N as the program's own options. The script is a file beside the
  // page: a bare name, never a path or another site's address.
  var args = [];
  var scriptName = null;
  var startProblems = [];  // what the page found wrong before the program said why it cannot start
  if (params.has("scene")) args.push("--scene", params.get("scene"));
  if (params.has("seed")) args.push("--seed", params.get("seed"));
  if (params.has("script")) {
    var asked = params.get("script");
    if (/^[A-Za-z0-9][A-Za-z0-9._-]*$/.test(asked)) {
      scriptName = asked;
      args.push("--script", REPLAY_DIR + "/" + scriptName);
    } else {
      var refused = "the replay script must be a file name beside the page, not " + JSON.stringify(asked);
      console.error("replay: " + refused);
      document.body.dataset.vantor = "failed";
      end("The simulator cannot start: " + refused);
      return;
    }
  }

  // --- the data packages

  // A package is a little-endian length, a JSON table of its files, then their bytes; a file
  // whose bytes an earlier package holds names that package (tools/web/finish-page.mjs).
  var arrived = {};
  var written = {};
  function packageTable(name) {
    var bytes = arrived[name];
    var head = new DataView(bytes.buffer, bytes.byteOffset, 4).getUint32(0, true);
    return { files: JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + head))).files, data: bytes.subarray(4 + head) };
  }
  function writeFiles(files, data, from, to) {
    for (var i = from; i < to; ++i) {
      var f = files[i];
      var source = f.length === 4 ? written[f[1]] : data;
      var at = f.length === 4 ? f[2] : f[1], size = f.length === 4 ? f[3] : f[2];
      var dir = f[0].slice(0, f[0].lastIndexOf("/"));
      if (dir) FS.mkdirTree(dir);
      FS.writeFile(f[0], source.subarray(at, at + size), { canOwn: true });
    }
  }
  // Before the program starts, at once.
  function writePackage(name) {
    var p = packageTable(name);
    writeFiles(p.files, p.data, 0, p.files.length);
    written[name] = p.data;
  }
  // While it runs, a few files a task, so no frame waits long for them.
  var FILES_A_TASK = 24;
  function writePackageInSteps(name) {
    var p = packageTable(name);
    return new Promise(function (resolve) {
      (function step(from) {
        var to = Math.min(p.files.length, from + FILES_A_TASK);
        writeFiles(p.files, p.data, from, to);
        if (to < p.files.length) return setTimeout(step, 0, to);
        written[name] = p.data;
        resolve();
      })(0);
    });
  }

  // Fetches a file of `expected` bytes, telling `progress` about how many have come so far. The
  // browser gathers the bytes itself and tells how far it is now and then: read chunk by chunk
  // in the page, a package cost the main thread a long task for every few megabytes.
  function fetchBytes(file, expected, progress) {
    return new Promise(function (resolve, reject) {
      var xhr = new XMLHttpRequest();
      xhr.open("GET", file);
      xhr.responseType = "arraybuffer";
      xhr.onprogress = function (e) {
        // The wire's bytes, compressed or not, as a share of the file's own.
        if (e.lengthComputable && e.total > 0) progress(Math.min(expected, Math.floor(expected * e.loaded / e.total)));
      };
      xhr.onload = function () {
        if (xhr.status !== 200) return reject(new Error(file + ": HTTP " + xhr.status));
        progress(expected);
        resolve(new Uint8Array(xhr.response));
      };
      xhr.onerror = function () { reject(new Error(file + ": the connection failed")); };
      xhr.send();
    });
  }

  function fetchPackage(p, progress) {
    return fetchBytes(p.file, p.bytes, progress).then(function (bytes) { arrived[p.name] = bytes; });
  }

  // The title needs the program and the first package; a replay, or a page asked to start on
  // another scene, needs every package before it starts.
  var first = boot.packages.slice(0, params.has("scene") || params.has("script") ? boot.packages.length : 1);
  var later = boot.packages.slice(first.length);
  var allReady = later.length === 0;
  var waiting = false;
  var before = { program: 0, programTotal: 0, packages: {} };
  var beforeTotal = first.reduce(function (n, p) { return n + p.bytes; }, 0);
  function startProgress() {
    var got = before.program;
    for (var k in before.packages) got += before.packages[k];
    showLoading(first.length > 1 ? "the simulator" : first[0].label, got / Math.max(1, beforeTotal + before.programTotal));
  }

  // Fetched one after the other, in the order a player meets them; the bar says which.
  var coming = null;  // what is loading now: { label, fraction }
  function fetchLater() {
    var total = later.reduce(function (n, p) { return n + p.bytes; }, 0), done = 0;
    return later.reduce(function (chain, p) {
      return chain.then(function () {
        coming = { label: p.label, fraction: done / total };
        return fetchPackage(p, function (got) {
          coming = { label: p.label, fraction: (done + got) / total };
          if (waiting) showLoading(coming.label, coming.fraction);
        }).then(function () {
          done += p.bytes;
          return writePackageInSteps(p.name);
        });
      });
    }, Promise.resolve()).then(function () {
      allReady = true;
      coming = null;
      hideLoading();
      registerServiceWorker();
    }, function (e) {
      end("The simulator cannot load its files (" + e.message + "). Check the connection and start again.");
    });
  }

  // The whole page is kept for offline play once it has all come, so keeping it never slows the
  // title's first frame.
  function registerServiceWorker() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("offline play: the service worker did not install (" + e.message + ")");
    });
  }

  // --- settings

  // Settings live in an IndexedDB-backed folder, read before the program starts and written
  // through after every change and as the page goes; one write-through at a time, the last
  // change never lost. Without IndexedDB (some private windows) they last this visit only.
  var stored = false, syncing = false, again = false;
  function persist() {
    if (!stored) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error("settings: cannot be stored in this browser (" + err + ")");
      if (again) { again = false; persist(); }
    });
  }
  function visitOnly(why) {
    stored = false;
    console.warn("settings: " + why + "; they last this visit only");
    notice("This browser keeps no settings here: they last this visit only.");
  }

  function indexedDbWorks(done) {
    var db;
    try {
      db = window.indexedDB;
    } catch (e) {}
    if (!db) return done(false);
    var open;
    try {
      open = db.open("vantor-probe");
    } catch (e) {
      return done(false);
    }
    open.onsuccess = function () { open.result.close(); done(true); };
    open.onerror = function () { done(false); };
  }

  function mountSettings() {
    FS.mkdir(SETTINGS_DIR);
    addRunDependency("settings");
    indexedDbWorks(function (works) {
      if (!works) {
        visitOnly("this browser offers no IndexedDB");
        removeRunDependency("settings");
        return;
      }
      try {
        FS.mount(IDBFS, {}, SETTINGS_DIR);
      } catch (e) {
        visitOnly("no persistent storage in this browser");
        removeRunDependency("settings");
        return;
      }
      FS.syncfs(true, function (err) {
        stored = !err;
        if (err) visitOnly("cannot be read from this browser's storage (" + err + ")");
        removeRunDependency("settings");
      });
    });
  }
  // A page can go at any moment after this (reload, closed tab, app switched away).
  window.addEventListener("pagehide", persist);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") persist();
  });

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
        startProblems.push("the replay script " + scriptName + " cannot be fetched (" + e.message + ")");
        console.error("replay: " + scriptName + " cannot be fetched (" + e.message + ")");
      })
      .then(function () { removeRunDependency("replay"); });
  }

  function writeFirstPackages() {
    first.forEach(function (p) { writePackage(p.name); });
  }

  // --- sound, hidden pages, the back gesture

  // Browsers start sound only after a gesture: the program makes its audio context inside the
  // first touch, click or key (making it sooner only costs the start-up), every audio context
  // it has resumes then, and the back gesture is armed then too (a history entry made without a
  // gesture would be skipped by the back button).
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
    if (document.visibilityState === "hidden") return;
    Module.vantorTouched = true;
    // A touch before the program has started is found by it as it starts.
    if (Module.calledRun && Module._vantor_touch) Module._vantor_touch();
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

  // A hidden page makes no sound and its world waits: the program holds its clock, so nothing
  // that would have fallen due meanwhile comes in a burst on return.
  var heldContexts = [];
  function hiddenChanged() {
    var hidden = document.visibilityState === "hidden";
    if (Module._vantor_hold) Module._vantor_hold(hidden ? 1 : 0);
    if (hidden) {
      heldContexts = audioContexts().filter(function (ac) { return ac.state === "running"; });
      heldContexts.forEach(function (ac) { ac.suspend(); });
    } else {
      heldContexts.forEach(function (ac) { ac.resume(); });
      heldContexts = [];
    }
  }
  document.addEventListener("visibilitychange", hiddenChanged);

  // The back gesture goes one level back in the program, as Escape does, instead of leaving. At
  // the title the last level quits the program, and then the page goes back too.
  var backPressedAt = -Infinity;
  function armBack() {
    history.pushState({ vantor: true }, "");
    window.addEventListener("popstate", function () {
      if (ended) return;
      backPressedAt = performance.now();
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

  // Quitting a page: the frames stop and the page offers to start again; a quit that the back
  // gesture asked for leaves the page as well.
  function quit() {
    end("The simulator is closed.");
    if (performance.now() - backPressedAt < 1000) history.go(-2);
  }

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

  // The first frame is up: the splash goes, the devices' data comes.
  var observer = new MutationObserver(function () {
    var state = document.body.dataset.vantor;
    if (state !== "running") return;
    observer.disconnect();
    document.body.classList.add("started");
    hideLoading();
    if (document.visibilityState === "hidden") hiddenChanged();
    if (later.length) fetchLater();
    else registerServiceWorker();
  });
  observer.observe(document.body, { attributes: true, attributeFilter: ["data-vantor"] });

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountSettings, fetchScript],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    // Emscripten's own start-up messages would overwrite the page's.
    setStatus: function () {},
    onAbort: function (what) {
      end("The simulator stopped: " + what);
    },
    vantorPersist: persist,
    vantorQuit: quit,
    vantorOfferDownload: offerDownload,
    vantorDownload: download,
    vantorFailed: function (why) {
      end("The simulator cannot start: " + startProblems.concat([why]).join("; "));
    },
    vantorDataReady: function () { return allReady; },
    vantorWaiting: function (now) {
      waiting = now;
      document.body.classList.toggle("waiting", now);
      if (now && coming) showLoading(coming.label, coming.fraction);
      if (!now) hideLoading();
    },
  };

  // The program's code and the first packages, together; the program starts once both are in.
  // The bar counts the program's bytes as they come, as it does the packages'.
  before.programTotal = boot.wasmBytes;
  var firstData = Promise.all(first.map(function (p) {
    return fetchPackage(p, function (got) { before.packages[p.name] = got; startProgress(); });
  }));
  Module.preRun.unshift(function () {
    addRunDependency("packages");
    firstData.then(function () {
      writeFirstPackages();
      removeRunDependency("packages");
    }, function (e) {
      end("The simulator cannot load its files (" + e.message + "). Check the connection and start again.");
    });
  });
  // Compiled as it comes, its bytes counted on the way.
  Module.instantiateWasm = function (imports, ready) {
    fetch(boot.wasm).then(function (r) {
      if (!r.ok) throw new Error(boot.wasm + ": HTTP " + r.status);
      if (!WebAssembly.instantiateStreaming || !r.body || typeof TransformStream !== "function")
        return r.arrayBuffer().then(function (b) { return WebAssembly.instantiate(b, imports); });
      var got = 0;
      var counted = r.body.pipeThrough(new TransformStream({
        transform: function (chunk, out) {
          got += chunk.length;
          before.program = Math.min(got, boot.wasmBytes);
          startProgress();
          out.enqueue(chunk);
        },
      }));
      return WebAssembly.instantiateStreaming(new Response(counted, { headers: { "Content-Type": "application/wasm" } }), imports);
    }).then(function (result) {
      performance.mark("vantor-program-ready");
      ready(result.instance, result.module);
    }).catch(function (e) {
      end("The simulator cannot load its program (" + e.message + "). Check the connection and start again.");
    });
    return {};
  };
  var script = document.createElement("script");
  script.src = boot.js;
  script.async = true;
  script.onerror = function () {
    end("The simulator cannot load its program. Check the connection and start again.");
  };
  // The program (its download preloaded) starts after the page's first paint, so the title art
  // is on screen before any of the program's work holds the page; a hidden page paints nothing
  // and starts it at once.
  function startProgram() {
    document.body.appendChild(script);
  }
  if (document.visibilityState === "hidden") startProgram();
  else requestAnimationFrame(function () { setTimeout(startProgram, 0); });
  startProgress();
  canvas.focus();
})();
