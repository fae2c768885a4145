// The page around the game: fits the 3:4 canvas into the viewport (bars around it, as many
// canvas pixels as screen pixels so it stays crisp), shows the loading progress, reads the
// pictures the loading screen does not show while it runs, keeps the data folder in the
// browser's storage (IndexedDB), offers the photo for sharing and download, turns the browser's
// back into the game's back key (leaving the page when the player quits), asks for full screen
// at the first touch and starts the audio then, and registers the offline worker.
//
// ?script=NAME runs tests/scripts/NAME.qs headless-style instead and shows the result;
// ?lang=CODE, ?banner=F and ?seed=N are the game's options; ?trace=1 writes /trace.jsonl;
// ?dev=1 shows the stand-in activity's lines as notes. Other parameters are left alone.
"use strict";

(function () {
  const DESIGN_W = 768;
  const DESIGN_H = 1024;
  // Canvas pixels per design point at most: beyond that the drawing gains nothing visible.
  const MAX_PIXEL_SCALE = 2;
  const DATA_DIR = "/data";
  const NOTE_LIMIT = 4;

  const ASSET_DIR = "/assets";
  const STREAM = "quillane-more.data";
  // Game time before the loading screen's end at which it waits for pictures still on their way.
  const HOLD_BEFORE_MENU = 9.7;
  // Space kept below the game for the photo's link when the screen has no bar for it.
  const LINK_SPACE = 52;
  // How long a waiting new build may take to answer, and then to take over (it waits for the
  // old build's requests in flight, longer on a busy phone).
  const BUILD_ANSWER_MS = 3000;
  const BUILD_TAKEOVER_MS = 30000;
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");

  // The page's parameters, each checked against what it may be: a link adds no option of its own.
  const PARAMETERS = {
    script: { pattern: /^[A-Za-z0-9_-]{1,64}$/, says: "a script's name" },
    lang: { pattern: /^[a-z]{2}$/, says: "a two-letter language code" },
    banner: { pattern: /^(0?\.[0-9]{1,6}|1(\.0{1,6})?)$/, check: (v) => Number(v) > 0, says: "a number above 0 and at most 1" },
    seed: { pattern: /^[0-9]{1,10}$/, check: (v) => Number(v) <= 4294967295, says: "a whole number from 0 to 4294967295" },
    trace: { pattern: /^1$/, says: "1" },
    dev: { pattern: /^1$/, says: "1" },
  };
  function readParameters(search) {
    const known = {};
    for (const [name, value] of new URLSearchParams(search)) {
      const rule = PARAMETERS[name];
      if (!rule) continue;
      if (name in known) return { error: `?${name} is given twice` };
      if (!rule.pattern.test(value) || (rule.check && !rule.check(value)))
        return { error: `?${name}=${value} is not ${rule.says}` };
      known[name] = value;
    }
    return { known };
  }
  const parsed = readParameters(location.search);
  const params = parsed.known || {};
  const scriptName = params.script || null;
  const dev = params.dev === "1";

  // What tests and the benchmark read.
  const state = {
    mode: scriptName ? "script" : "play",
    times: { firstFrame: null, menu: null, streamed: null },
    notes: [],
    activity: [],
    problem: null,
    ready: false,
    saving: true,
    streamed: false,
    held: false,
    shares: [],
    scenes: [],
    persisted: 0,
    result: null,
    quit: false,
  };
  window.quillane = state;
  // The game's state, or null before its runtime has started: a call into the module that
  // early would bind its exports to nothing, for good.
  Object.defineProperty(state, "query", {
    value: (what = "state") => state.ready
      ? JSON.parse(Module.ccall("quillane_query", "string", ["string"], [what])) : null,
  });

  // What keeps the game from starting, in words, for as long as the page is open.
  function problem(text) {
    state.problem = text;
    const box = $("problem");
    box.textContent = text;
    box.hidden = false;
    $("loading").classList.add("gone");
  }

  function note(text) {
    state.notes.push(text);
    const box = $("notes");
    const el = document.createElement("div");
    el.className = "note";
    el.textContent = text.replace(/^\[activity\]\s*/, "");
    box.appendChild(el);
    while (box.children.length > NOTE_LIMIT) box.firstChild.remove();
    setTimeout(() => el.remove(), 4000);
  }

  let playing = false;
  let pixelScale = MAX_PIXEL_SCALE;
  let photoShown = false;
  function fit() {
    const vw = window.innerWidth;
    const vh = window.innerHeight;
    // The photo's link goes in the bar below the game, or in space kept for it.
    const keep = photoShown && vh - (vw * DESIGN_H) / DESIGN_W < 2 * LINK_SPACE ? LINK_SPACE : 0;
    const scale = Math.min(vw / DESIGN_W, (vh - keep) / DESIGN_H);
    const w = Math.max(1, Math.floor(DESIGN_W * scale));
    const h = Math.max(1, Math.floor(DESIGN_H * scale));
    const top = keep ? Math.floor((vh - keep - h) / 2) : Math.floor((vh - h) / 2);
    Object.assign(canvas.style, {
      width: w + "px",
      height: h + "px",
      left: Math.floor((vw - w) / 2) + "px",
      top: top + "px",
    });
    const link = $("photo");
    link.hidden = !photoShown;
    if (photoShown) {
      const below = top + h;
      link.style.top = below + Math.max(6, Math.floor((vh - below - link.offsetHeight) / 2)) + "px";
      link.style.left = Math.floor((vw - link.offsetWidth) / 2) + "px";
    }
    $("turn").hidden = !(vw > vh && navigator.maxTouchPoints > 0);
    if (!playing) return;
    const ratio = Math.min(window.devicePixelRatio || 1, (pixelScale * DESIGN_W) / w);
    Module._quillane_resize(Math.round(w * ratio), Math.round(h * ratio));
  }
  window.addEventListener("resize", fit);
  fit();

  // The data folder goes to IndexedDB after each store flush and saved picture, one sync at a
  // time; each sync is one IndexedDB transaction, so the stored copy is the old or the new.
  // The game says "flush" before it writes: the sync starts once the game's call has returned.
  // A sync that fails with the storage full says so once, until one succeeds again; the game
  // plays on either way. A full quota aborts the transaction at commit: older Emscriptens' IDBFS
  // hears its error and completion but not its abort, so the abort ends the sync here; newer
  // ones end it with the abort error of a write the abort cut, which hides the quota.
  let syncing = null;
  let syncTransaction = null;
  let syncAgain = false;
  let syncTrouble = false;
  const persist = () => state.saving && queueMicrotask(sync);
  function sync() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    let over = false;
    syncing = (err) => {
      if (over) return;
      over = true;
      syncing = null;
      if (err && err.name === "AbortError" && syncTransaction && syncTransaction.error) err = syncTransaction.error;
      syncTransaction = null;
      if (err) {
        if (!syncTrouble) {
          const full = /quota/i.test(String(err && (err.name || err.message || err)));
          note(full ? "The browser's storage for the game is full: the game plays on, but this is not saved."
            : "The game's data could not be kept in this browser: " + (err.message || err.name || err));
        }
        syncTrouble = true;
      } else {
        syncTrouble = false;
        state.persisted++;
      }
      if (syncAgain) {
        syncAgain = false;
        sync();
      }
    };
    const done = syncing;
    try {
      FS.syncfs(false, done);
    } catch (e) {
      done(e);
    }
  }
  function watchAborts() {
    const getDB = IDBFS.getDB;
    IDBFS.getDB = (name, callback) => getDB(name, (err, db) => {
      if (db && !db.quillaneWatched) {
        db.quillaneWatched = true;
        const transaction = db.transaction.bind(db);
        db.transaction = (...args) => {
          const t = transaction(...args);
          const owner = syncing;
          if (!owner) return t;
          syncTransaction = t;
          t.addEventListener("abort", () => setTimeout(() => {
            // Still waiting a moment later: this Emscripten counts the sync in flight until its
            // callback, which never comes.
            if (syncing !== owner) return;
            if (FS.syncFSRequests > 0) FS.syncFSRequests--;
            owner(t.error || new Error("the browser's storage refused the write"));
          }));
          return t;
        };
      }
      callback(err, db);
    });
  }
  // Whether this browser gives the page IndexedDB at all (private windows may not, or may
  // refuse at opening).
  function storageAvailable() {
    return new Promise((resolve) => {
      try {
        const request = indexedDB.open("quillane-probe");
        request.onsuccess = () => {
          request.result.close();
          resolve(true);
        };
        request.onerror = () => resolve(false);
        request.onblocked = () => resolve(false);
      } catch {
        resolve(false);
      }
    });
  }
  function noSaving(why) {
    if (!state.saving) return;
    state.saving = false;
    note("This browser keeps nothing for the game (" + why + "): it plays, but nothing is saved.");
  }

  let photoUrl = null;
  let photoBlob = null;
  let scene_ = null;
  const PHOTO_SCENE = "photo_view_playarea";
  function showPhotoLink() {
    const shown = Boolean(photoUrl) && scene_ === PHOTO_SCENE;
    if (shown === photoShown) return;
    photoShown = shown;
    fit();
  }
  function offerFile(path) {
    if (!path.endsWith("/Image_Save.png")) return;
    const bytes = FS.readFile(path);
    if (photoUrl) URL.revokeObjectURL(photoUrl);
    photoBlob = new Blob([bytes], { type: "image/png" });
    photoUrl = URL.createObjectURL(photoBlob);
    $("photo").href = photoUrl;
    showPhotoLink();
    note("Photo saved");
  }

  // The photo through the phone's share sheet where there is one, else downloaded; the app's
  // address likewise, else copied.
  async function share(what) {
    state.shares.push(what);
    if (what === "photo") {
      if (!photoBlob) return;
      const file = new File([photoBlob], "Image_Save.png", { type: "image/png" });
      if (navigator.canShare && navigator.canShare({ files: [file] })) {
        try {
          await navigator.share({ files: [file], title: "Quillane" });
          return;
        } catch (e) {
          if (e && e.name === "AbortError") return;  // the player closed the sheet
        }
      }
      $("photo").click();
      return;
    }
    const url = new URL(".", location.href).href;
    try {
      if (navigator.share) return await navigator.share({ title: "Quillane", url });
    } catch (e) {
      if (e && e.name === "AbortError") return;
    }
    try {
      await navigator.clipboard.writeText(url);
      note("The game's address is copied");
    } catch {
      note("The game's address: " + url);
    }
  }

  function activity(text) {
    state.activity.push(text);
    console.log(text);
    if (dev) note(text);
  }

  function firstFrame() {
    state.times.firstFrame = performance.now();
    $("loading").classList.add("gone");
  }

  function scene(name) {
    state.scenes.push(name);
    scene_ = name;
    showPhotoLink();
    if (name === "HelloWorld" && state.times.menu === null) state.times.menu = performance.now();
  }

  // The player said yes to leaving: back to the page before the game, or closed when the game
  // was opened alone; where the browser keeps the page open, it says the game has closed.
  const openedAlone = history.length <= 1;
  let guarded = false;
  function quit() {
    state.quit = true;
    if (openedAlone) window.close();
    else history.go(guarded ? -2 : -1);
    setTimeout(() => {
      const result = $("result");
      result.textContent = "The game has closed. Tap to play again.";
      result.hidden = false;
      result.addEventListener("click", () => location.reload());
    }, 500);
  }

  // Browsers start audio only from a user's gesture; the back guard needs one too, or the back
  // button skips it.
  // A phone's first touch also asks for the whole screen, held upright where the browser lets
  // the page lock it (an installed app is both already).
  let touched = false;
  function fullScreen() {
    const standalone = matchMedia("(display-mode: standalone), (display-mode: fullscreen)").matches;
    const root = document.documentElement;
    if (standalone || !document.fullscreenEnabled || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: "hide" })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("portrait"))
      .catch(() => {});
  }
  function firstTouch(e) {
    if (touched) return;
    touched = true;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
    if (e.type === "touchstart" || e.pointerType === "touch") fullScreen();
    if (playing && !guarded) {
      history.pushState({ quillane: true }, "");
      guarded = true;
    }
  }
  for (const type of ["pointerdown", "touchstart", "keydown"])
    window.addEventListener(type, firstTouch, { capture: true, passive: true });
  canvas.addEventListener("pointerdown", () => canvas.focus());
  window.addEventListener("popstate", () => {
    if (!playing || state.quit) return;
    guarded = false;
    Module._quillane_back();
    if (state.quit) return;
    history.pushState({ quillane: true }, "");
    guarded = true;
  });
  // The canvas hears Escape and Backspace itself when it has the focus.
  window.addEventListener("keyup", (e) => {
    if (!playing || document.activeElement === canvas) return;
    if (e.key === "Escape" || e.key === "Backspace") Module._quillane_back();
  });

  // The game's options from the checked parameters alone: no value holds a space or a dash.
  let lastNote = "";
  function play() {
    const args = [];
    const lang = params.lang || (navigator.language || "en").slice(0, 2).toLowerCase();
    if (/^[a-z]{2}$/.test(lang)) args.push("--lang", lang);
    if (params.banner) args.push("--banner-scale", params.banner);
    if (params.seed) args.push("--seed", params.seed);
    if (params.trace === "1") args.push("--trace", "/trace.jsonl");
    playing = Module.ccall("quillane_play", "number", ["string"], [args.join(" ")]) === 0;
    if (!playing) return problem("The game cannot start: " + (lastNote || "its options were refused"));
    const answer = state.query();
    state.renderer = answer.renderer;
    if (!answer.renderer) {
      return problem("This browser cannot draw the game: " + (answer.problem || "no canvas"));
    }
    // Drawn on the processor: as many pixels as the design, no more.
    if (answer.renderer === "software") pixelScale = 1;
    fit();
    canvas.focus();
    holdForStream();
  }

  // The pictures the loading screen does not show arrive behind it, one stream in the order
  // the game first wants them; each is put where the game reads it once whole.
  let streamDone;
  const streamed = new Promise((resolve) => (streamDone = resolve));
  async function readStream() {
    try {
      const response = await fetch(STREAM);
      if (!response.ok) throw new Error(STREAM + ": " + response.status);
      const reader = response.body.getReader();
      let buffer = new Uint8Array(0);
      let index = null;
      let next = 0;
      const take = (n) => {
        const out = buffer.subarray(0, n);
        buffer = buffer.subarray(n);
        return out;
      };
      for (;;) {
        const { done, value } = await reader.read();
        if (value) {
          const joined = new Uint8Array(buffer.length + value.length);
          joined.set(buffer);
          joined.set(value, buffer.length);
          buffer = joined;
        }
        if (!index && buffer.length >= 4) {
          const length = new DataView(buffer.buffer, buffer.byteOffset, 4).getUint32(0, true);
          if (buffer.length >= 4 + length) {
            take(4);
            index = JSON.parse(new TextDecoder().decode(take(length)));
          }
        }
        while (index && next < index.length && buffer.length >= index[next][1]) {
          const [name, size] = index[next++];
          FS.writeFile(ASSET_DIR + "/" + name, take(size).slice());
        }
        if (index && next === index.length) break;
        if (done) throw new Error(STREAM + " ended early");
      }
      state.streamed = true;
      state.times.streamed = performance.now();
      streamDone();
    } catch (e) {
      problem("The game's pictures could not be loaded: " + (e.message || e) + ". Reload the page to try again.");
    }
  }

  // The loading screen waits at its end for pictures still on their way: the menu and what
  // follows never show a missing one.
  function holdForStream() {
    if (state.streamed) return;
    const check = () => {
      if (state.streamed) {
        if (state.held) {
          state.held = false;
          $("status").textContent = "";
          Module.resumeMainLoop();
        }
        return;
      }
      const s = state.query();
      if (!state.held && s.scene === "Loading_Screen" && s.time >= HOLD_BEFORE_MENU) {
        state.held = true;
        Module.pauseMainLoop();
      }
      requestAnimationFrame(check);
    };
    streamed.then(check);
    requestAnimationFrame(check);
  }

  // A script's leading comment lines: # args:, # data-from:, # expect-exit:, # expect-output:.
  function scriptHeader(text) {
    const header = { args: [], before: [], exit: 0, outputs: [] };
    for (const line of text.split("\n")) {
      if (/^\s*$/.test(line)) continue;
      if (!/^\s*#/.test(line)) break;
      let m;
      if ((m = line.match(/^\s*#\s*args:\s*(.*)$/))) header.args.push(m[1].trim());
      else if ((m = line.match(/^\s*#\s*data-from:\s*(\S+)\.qs\s*$/))) header.before.push(m[1]);
      else if ((m = line.match(/^\s*#\s*expect-exit:\s*(\d+)\s*$/))) header.exit = Number(m[1]);
      else if ((m = line.match(/^\s*#\s*expect-output:\s*(.*\S)\s*$/))) header.outputs.push(m[1]);
    }
    return header;
  }

  async function fetchScript(name) {
    if (!/^[A-Za-z0-9_-]+$/.test(name)) throw new Error("no script named " + JSON.stringify(name));
    const response = await fetch("scripts/" + name + ".qs");
    if (!response.ok) throw new Error("no script named " + name + " (" + response.status + ")");
    return response.text();
  }

  // The scripts a script includes (and theirs), fetched into /scripts where the game reads them.
  async function stageIncludes(text, staged = new Set()) {
    for (const line of text.split("\n")) {
      const m = line.match(/^\s*include\s+(\S+)\s*$/);
      if (!m || staged.has(m[1])) continue;
      const file = m[1];
      if (!/^[A-Za-z0-9_-]+(\/[A-Za-z0-9_-]+)*\.qs$/.test(file)) continue;  // the game reports it
      staged.add(file);
      const response = await fetch("scripts/" + file);
      if (!response.ok) continue;  // so does a missing one
      const included = await response.text();
      const path = "/scripts/" + file;
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, included);
      await stageIncludes(included, staged);
    }
  }

  async function runScript(name) {
    const result = $("result");
    result.hidden = false;
    result.textContent = "Running " + name + "…";
    const output = [];
    state.outputs = output;
    let exitCode;
    let expected = 0;
    let outputs = [];
    // One script run in the game, in the folder of `name` (`fresh`: the folder emptied first).
    const run = (file, text, args, fresh) => Module.ccall("quillane_run_script", "number",
      ["string", "string", "string", "string", "number"], [name, file, text, args, fresh]);
    try {
      const text = await fetchScript(name);
      const header = scriptHeader(text);
      await stageIncludes(text);
      expected = header.exit;
      outputs = header.outputs;
      await new Promise((done) => setTimeout(done, 0));  // let the page show the line above
      const started = performance.now();
      let fresh = 1;
      for (const first of header.before) {
        const firstText = await fetchScript(first);
        await stageIncludes(firstText);
        const firstArgs = scriptHeader(firstText).args.join(" ");
        const code = run(first + ".qs", firstText, firstArgs, fresh);
        fresh = 0;
        if (code !== 0) throw new Error(first + ".qs, run first, exited with " + code);
      }
      exitCode = run(name + ".qs", text, header.args.join(" "), fresh);
      state.seconds = (performance.now() - started) / 1000;
    } catch (e) {
      output.push(String(e.message || e));
      exitCode = -1;
    }
    const all = output.join("\n");
    const missing = outputs.filter((o) => !all.includes(o));
    const passed = exitCode === expected && missing.length === 0;
    state.result = { name, exitCode, expectedExit: expected, output: all, missing, passed };
    result.textContent = (passed ? "PASSED " : "FAILED ") + name + "\n" + all +
      (missing.length ? "\nmissing output: " + missing.join(", ") : "");
    document.title = name + ": " + (passed ? "passed" : "failed");
  }

  const progress = $("progress");
  window.Module = {
    canvas,
    preRun: [
      () => {
        if (scriptName) return;
        // The data folder is read back from the browser's storage before the game starts.
        FS.mkdir(DATA_DIR);
        Module.addRunDependency("stored data");
        storageAvailable().then((available) => {
          if (!available) {
            noSaving("no IndexedDB");
            Module.removeRunDependency("stored data");
            return;
          }
          watchAborts();
          FS.mount(IDBFS, {}, DATA_DIR);
          FS.syncfs(true, (err) => {
            if (err) note("The game's stored data could not be read: " + (err.message || err));
            Module.removeRunDependency("stored data");
          });
        });
      },
    ],
    postRun: [
      () => {
        state.ready = true;
        readStream();
        if (scriptName) streamed.then(() => runScript(scriptName));
        else play();
      },
    ],
    setStatus(text) {
      if (state.problem) return;
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/);
      if (m) progress.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + "%";
      $("status").textContent = text ? text.replace(/\s*\(.*\)$/, "").replace(/\.*$/, "…") : "Starting…";
    },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    quillaneNote: (text) => {
      lastNote = text;
      note(text);
    },
    quillaneActivity: activity,
    quillaneShare: share,
    quillanePersist: persist,
    quillaneFile: offerFile,
    quillaneScene: scene,
    quillaneFirstFrame: firstFrame,
    quillaneQuit: quit,
    quillaneOutput: (text) => state.outputs && state.outputs.push(text),
  };
  if (scriptName) $("loading").classList.add("gone");
  // A newer build that the offline worker has fetched starts now, before this one does: the
  // page is loaded again from it. False when there is none (or it cannot take over yet). Once
  // the new build has said it takes over, this page never runs on with the old one: the old
  // build's files are gone with its cache.
  const within = (promise, ms, otherwise) =>
    Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve(otherwise), ms))]);
  async function newerBuild() {
    const container = navigator.serviceWorker;
    if (!container || !container.controller) return false;
    const registration = await container.getRegistration();
    const waiting = registration && registration.waiting;
    if (!waiting) return false;
    const changed = new Promise((resolve) => container.addEventListener("controllerchange", resolve, { once: true }));
    const answer = new Promise((resolve) => container.addEventListener("message", (e) => e.source === waiting && resolve(e.data)));
    container.startMessages();
    waiting.postMessage("take over");
    if ((await within(answer, BUILD_ANSWER_MS, "no answer")) !== "taking over") return false;
    changed.then(() => location.reload());
    return within(changed.then(() => true), BUILD_TAKEOVER_MS, false);
  }

  // A bad address starts nothing: the runtime is not even fetched.
  if (parsed.error) {
    problem("This page's address is not one the game takes: " + parsed.error + ".");
  } else {
    newerBuild().catch(() => false).then((reloading) => {
      if (reloading) return;
      const runtime = document.createElement("script");
      runtime.src = "quillane.js";
      runtime.async = true;
      document.body.appendChild(runtime);
    });
  }

  // Offline and installable: the worker keeps this build's files once the page has them all.
  if ("serviceWorker" in navigator && !scriptName && !parsed.error) {
    const register = () => navigator.serviceWorker.register("sw.js").then((r) => (state.worker = r), () => {});
    streamed.then(register);
  }
})();
