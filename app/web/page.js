// The page around the game: fits the 3:4 canvas into the viewport (bars around it, as many
// canvas pixels as screen pixels so it stays crisp), shows the loading progress, keeps the data
// folder in the browser's storage (IndexedDB), shows the Java activity stand-in's messages as
// notes, offers the photo for download, turns the browser's back into the game's back key and
// starts the audio at the first touch.
//
// ?script=NAME runs tests/scripts/NAME.qs headless-style instead and shows the result;
// ?lang=CODE, ?banner=F and ?seed=N are the game's options; ?trace=1 writes /trace.jsonl.
"use strict";

(function () {
  const DESIGN_W = 768;
  const DESIGN_H = 1024;
  // Canvas pixels per design point at most: beyond that the drawing gains nothing visible.
  const MAX_PIXEL_SCALE = 2;
  const DATA_DIR = "/data";
  const NOTE_LIMIT = 4;

  const params = new URLSearchParams(location.search);
  const scriptName = params.get("script");
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");

  // What tests and the benchmark read.
  const state = {
    mode: scriptName ? "script" : "play",
    times: { firstFrame: null, menu: null },
    notes: [],
    scenes: [],
    persisted: 0,
    result: null,
    quit: false,
  };
  window.quillane = state;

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
  function fit() {
    const vw = window.innerWidth;
    const vh = window.innerHeight;
    const scale = Math.min(vw / DESIGN_W, vh / DESIGN_H);
    const w = Math.max(1, Math.floor(DESIGN_W * scale));
    const h = Math.max(1, Math.floor(DESIGN_H * scale));
    Object.assign(canvas.style, {
      width: w + "px",
      height: h + "px",
      left: Math.floor((vw - w) / 2) + "px",
      top: Math.floor((vh - h) / 2) + "px",
    });
    if (!playing) return;
    const ratio = Math.min(window.devicePixelRatio || 1, (MAX_PIXEL_SCALE * DESIGN_W) / w);
    Module._quillane_resize(Math.round(w * ratio), Math.round(h * ratio));
  }
  window.addEventListener("resize", fit);
  fit();

  // The data folder goes to IndexedDB after each store flush and saved picture, one sync at a
  // time; each sync is one IndexedDB transaction, so the stored copy is the old or the new.
  // The game says "flush" before it writes: the sync starts once the game's call has returned.
  let syncing = false;
  let syncAgain = false;
  const persist = () => queueMicrotask(sync);
  function sync() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) note("The game's data could not be kept in this browser: " + err);
      else state.persisted++;
      if (syncAgain) {
        syncAgain = false;
        sync();
      }
    });
  }

  let photoUrl = null;
  function offerFile(path) {
    if (!path.endsWith("/Image_Save.png")) return;
    const bytes = FS.readFile(path);
    if (photoUrl) URL.revokeObjectURL(photoUrl);
    photoUrl = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
    const link = $("photo");
    link.href = photoUrl;
    link.hidden = false;
    note("Photo saved");
  }

  function firstFrame() {
    state.times.firstFrame = performance.now();
    $("loading").classList.add("gone");
  }

  function scene(name) {
    state.scenes.push(name);
    if (name === "HelloWorld" && state.times.menu === null) state.times.menu = performance.now();
  }

  function quit() {
    state.quit = true;
    const result = $("result");
    result.textContent = "The game has closed. Tap to play again.";
    result.hidden = false;
    result.addEventListener("click", () => location.reload());
  }

  // Browsers start audio only from a user's gesture; the back guard needs one too, or the back
  // button skips it.
  let touched = false;
  function firstTouch() {
    if (touched) return;
    touched = true;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
    if (playing) history.pushState({ quillane: true }, "");
  }
  for (const type of ["pointerdown", "touchstart", "keydown"])
    window.addEventListener(type, firstTouch, { capture: true, passive: true });
  canvas.addEventListener("pointerdown", () => canvas.focus());
  window.addEventListener("popstate", () => {
    if (!playing) return;
    Module._quillane_back();
    history.pushState({ quillane: true }, "");
  });
  // The canvas hears Escape and Backspace itself when it has the focus.
  window.addEventListener("keyup", (e) => {
    if (!playing || document.activeElement === canvas) return;
    if (e.key === "Escape" || e.key === "Backspace") Module._quillane_back();
  });

  function play() {
    const args = [];
    const lang = params.get("lang") || (navigator.language || "en").slice(0, 2).toLowerCase();
    if (/^[a-z]{2}$/.test(lang)) args.push("--lang", lang);
    if (params.get("banner")) args.push("--banner-scale", params.get("banner"));
    if (params.get("seed")) args.push("--seed", params.get("seed"));
    if (params.get("trace") === "1") args.push("--trace", "/trace.jsonl");
    playing = Module.ccall("quillane_play", "number", ["string"], [args.join(" ")]) === 0;
    fit();
    canvas.focus();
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
        const code = Module.ccall("quillane_run_script", "number",
          ["string", "string", "string", "string", "number"],
          [name, first + ".qs", firstText, firstArgs, fresh]);
        fresh = 0;
        if (code !== 0) throw new Error(first + ".qs, run first, exited with " + code);
      }
      exitCode = Module.ccall("quillane_run_script", "number",
        ["string", "string", "string", "string", "number"],
        [name, name + ".qs", text, header.args.join(" "), fresh]);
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
        FS.mount(IDBFS, {}, DATA_DIR);
        Module.addRunDependency("stored data");
        FS.syncfs(true, (err) => {
          if (err) note("The game's stored data could not be read: " + err);
          Module.removeRunDependency("stored data");
        });
      },
    ],
    postRun: [() => (scriptName ? runScript(scriptName) : play())],
    setStatus(text) {
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/);
      if (m) progress.style.width = (100 * Number(m[1])) / Number(m[2]) + "%";
      $("status").textContent = text ? text.replace(/\s*\(.*\)$/, "").replace(/\.*$/, "…") : "Starting…";
    },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    quillaneNote: note,
    quillanePersist: persist,
    quillaneFile: offerFile,
    quillaneScene: scene,
    quillaneFirstFrame: firstFrame,
    quillaneQuit: quit,
    quillaneOutput: (text) => state.outputs && state.outputs.push(text),
  };
  if (scriptName) $("loading").classList.add("gone");
})();
