// Real MP3 and Ogg Vorbis files, made here by Debian's encoders (lame, oggenc) from a pure tone,
// put in place of the game's sounds in the page's file system before the game starts; what SDL's
// audio callback hands to the browser is recorded and must be that tone, not noise. Noise, marked
// as a sound format or not, must stay silent, with the reason in the trace.
import assert from "node:assert/strict";
import { readdirSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import {
  Finger, PHONE, execFileSync, nativeAssets, openPage, parseTrace, path, readFileSync, readPageFile,
  scratchDir, start, waitForScene, writeFileSync,
} from "./harness.mjs";

const RATE = 44100;
const MUSIC = "indian.mp3";

// A mono 16-bit WAV of a sine at `hz` (0: silence).
function wav(hz, seconds, amplitude = 0.5) {
  const n = Math.round(seconds * RATE);
  const out = Buffer.alloc(44 + 2 * n);
  out.write("RIFF", 0);
  out.writeUInt32LE(36 + 2 * n, 4);
  out.write("WAVEfmt ", 8);
  out.writeUInt32LE(16, 16);
  out.writeUInt16LE(1, 20);
  out.writeUInt16LE(1, 22);
  out.writeUInt32LE(RATE, 24);
  out.writeUInt32LE(2 * RATE, 28);
  out.writeUInt16LE(2, 32);
  out.writeUInt16LE(16, 34);
  out.write("data", 36);
  out.writeUInt32LE(2 * n, 40);
  for (let i = 0; i < n; i++)
    out.writeInt16LE(Math.round(32767 * amplitude * Math.sin((2 * Math.PI * hz * i) / RATE)), 44 + 2 * i);
  return out;
}

// Bytes no decoder should take for sound (xorshift), starting with no format's mark.
function noise(n) {
  const out = Buffer.alloc(n);
  let x = 2463534242;
  for (let i = 0; i < n; i++) {
    x ^= x << 13; x ^= x >>> 17; x ^= x << 5;
    out[i] = x & 0xff;
  }
  out[0] = 0x71;
  return out;
}

function encoded(dir, name, hz, seconds, encoder) {
  const source = path.join(dir, name + ".wav");
  writeFileSync(source, wav(hz, seconds));
  const target = path.join(dir, name + "." + encoder);
  const command = encoder === "mp3" ? ["lame", ["--quiet", "-b", "128", source, target]]
    : ["oggenc", ["--quiet", "-q", "4", "-o", target, source]];
  try {
    execFileSync(...command);
  } catch (e) {
    throw new Error(`${command[0]} could not make ${target} (scripts/deps.sh --web installs it): ${e.message}`);
  }
  const bytes = readFileSync(target);
  const real = encoder === "mp3" ? bytes[0] === 0xff && (bytes[1] & 0xe0) === 0xe0  // an MPEG frame
    : bytes.subarray(0, 4).toString("latin1") === "OggS";
  assert.ok(real, `${command[0]} made a real ${encoder} file`);
  return bytes;
}

// Before the page's script runs: the given files replace the packed assets once the first data
// has arrived and before the game starts, and those that stream in after it; every buffer SDL's
// callback fills is kept.
function listen(files) {
  const wrap = (m) => {
    const bytes = Object.fromEntries(Object.entries(files).map(([name, b64]) =>
      ["/assets/" + name, Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))]));
    const write = () => {
      for (const [file, data] of Object.entries(bytes)) FS.writeFile(file, data);
      // The files that stream in behind the loading screen land later: they keep these bytes.
      const writeFile = FS.writeFile;
      FS.writeFile = (file, data, ...rest) => writeFile.call(FS, file, bytes[file] || data, ...rest);
    };
    m.postRun = [].concat(m.postRun || []).map((f) => () => (write(), f()));
    return m;
  };
  let module;
  Object.defineProperty(window, "Module", { configurable: true, get: () => module, set: (m) => (module = wrap(m)) });
  const heard = (window.heardSound = { rate: 0, samples: [] });
  const create = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = create.apply(this, args);
    heard.rate = this.sampleRate;
    let handler = null;
    Object.defineProperty(node, "onaudioprocess", { configurable: true, get: () => handler, set: (h) => (handler = h) });
    node.addEventListener("audioprocess", (e) => {
      if (handler) handler(e);
      heard.samples.push(Array.from(e.outputBuffer.getChannelData(0)));
      if (heard.samples.length > 200) heard.samples.shift();
    });
    return node;
  };
}

// The last `seconds` of what was played.
async function lastHeard(page, seconds) {
  const { rate, samples } = await page.evaluate((s) => {
    const h = window.heardSound;
    const all = h.samples.flat();
    return { rate: h.rate, samples: all.slice(Math.max(0, all.length - Math.round(s * h.rate))) };
  }, seconds);
  assert.ok(rate > 0 && samples.length > 0.9 * seconds * rate, `SDL's callback ran (${samples.length} samples at ${rate} Hz)`);
  return { rate, samples };
}

// How much of the sound's energy a sine at `hz` holds (1: the pure tone, ~0: noise or another
// tone), by the least-squares fit of a sine and a cosine; its level, and its peak.
function analyse({ rate, samples }, hz) {
  let ss = 0, cc = 0, sc = 0, xs = 0, xc = 0, energy = 0, peak = 0;
  samples.forEach((x, i) => {
    const s = Math.sin((2 * Math.PI * hz * i) / rate), c = Math.cos((2 * Math.PI * hz * i) / rate);
    ss += s * s; cc += c * c; sc += s * c; xs += x * s; xc += x * c;
    energy += x * x;
    peak = Math.max(peak, Math.abs(x));
  });
  const det = ss * cc - sc * sc;
  const a = (xs * cc - xc * sc) / det, b = (xc * ss - xs * sc) / det;
  const fitted = a * xs + b * xc;
  return { share: energy > 0 ? fitted / energy : 0, rms: Math.sqrt(energy / samples.length), peak };
}

describe("real sound files in the web build", () => {
  let env, sounds, effects;
  before(async () => {
    env = await start({ args: ["--autoplay-policy=no-user-gesture-required"] });
    const dir = scratchDir("sound");
    sounds = {
      mp3Tune: encoded(dir, "tune440", 440, 20, "mp3"),
      oggTune: encoded(dir, "tune660", 660, 20, "ogg"),
      mp3Blip: encoded(dir, "blip990", 990, 2, "mp3"),
      oggBlip: encoded(dir, "blip1320", 1320, 2, "ogg"),
      silence: wav(0, 20),
      noise: noise(65536),
    };
    // Every effect the game has: whichever a tap plays.
    effects = readdirSync(nativeAssets).filter((f) => /\.(mp3|wav|ogg)$/.test(f) && f !== MUSIC);
  });
  after(async () => env && (await env.close()));

  const cases = [
    { name: "an MP3 tune plays as music", music: "mp3Tune", hz: 440 },
    { name: "an Ogg Vorbis tune plays as music", music: "oggTune", hz: 660 },
    { name: "an MP3 effect plays on a tap", music: "silence", effect: "mp3Blip", hz: 990 },
    { name: "an Ogg Vorbis effect plays on a tap", music: "silence", effect: "oggBlip", hz: 1320 },
  ];
  for (const c of cases) {
    test(c.name, async (t) => {
      const files = { [MUSIC]: sounds[c.music].toString("base64") };
      if (c.effect) for (const e of effects) files[e] = sounds[c.effect].toString("base64");
      const context = await env.browser.newContext(PHONE);
      await context.addInitScript(listen, files);
      const { page, errors } = await openPage(env, "?trace=1&lang=en", PHONE, context);
      try {
        if (c.effect) {
          await waitForScene(page, "HelloWorld", 60000);
          await (await Finger.on(page)).tap("play_button");
          await page.waitForTimeout(700);
        } else {
          await waitForScene(page, "Loading_Screen", 60000);
          await page.waitForTimeout(2500);
        }
        const heard = analyse(await lastHeard(page, 0.5), c.hz);
        t.diagnostic(JSON.stringify(heard));
        assert.ok(heard.share > 0.8, `the output is the ${c.hz} Hz tone (${JSON.stringify(heard)})`);
        assert.ok(heard.rms > 0.01 && heard.peak < 0.95, `at the tone's level, not full scale (${JSON.stringify(heard)})`);
        const refused = parseTrace((await readPageFile(page, "/trace.jsonl")).toString("utf8"))
          .filter((e) => e.ev === "log" && /^audio: cannot/.test(e.text));
        assert.deepEqual(refused, []);
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  // Noise with no format's mark, and noise behind the mark of each format the game plays.
  const refusals = [
    { name: "noise is not played as music", head: "", reason: "not sound data the game plays (WAV, Ogg Vorbis or MP3)" },
    { name: "noise behind an MP3 tag is not played", head: "ID3\x04\0\0\0\0\0\0", reason: "" },
    { name: "noise behind an Ogg mark is not played", head: "OggS", reason: "" },
    { name: "noise behind a WAV header is not played", head: "RIFF\x24\0\x01\0WAVE", reason: "" },
  ];
  for (const c of refusals) {
    test(c.name, async () => {
      const bytes = Buffer.concat([Buffer.from(c.head, "latin1"), sounds.noise]);
      const context = await env.browser.newContext(PHONE);
      await context.addInitScript(listen, { [MUSIC]: bytes.toString("base64") });
      const { page, errors } = await openPage(env, "?trace=1&lang=en", PHONE, context);
      try {
        await waitForScene(page, "Loading_Screen", 60000);
        await page.waitForTimeout(2500);
        const heard = analyse(await lastHeard(page, 1), 440);
        assert.ok(heard.peak < 0.001, `silence (${JSON.stringify(heard)})`);
        const lines = parseTrace((await readPageFile(page, "/trace.jsonl")).toString("utf8"))
          .filter((e) => e.ev === "log" && /^audio: /.test(e.text)).map((e) => e.text);
        assert.equal(lines.length, 1, lines.join("\n"));
        assert.ok(lines[0].startsWith(`audio: cannot load /assets/${MUSIC}: ${c.reason}`), lines[0]);
        // libmpg123 (Debian 13's MP3 decoder) notes its failed resync on the console.
        assert.deepEqual(errors.filter((e) => !/^Note: /.test(e)), []);
      } finally {
        await context.close();
      }
    });
  }
});
