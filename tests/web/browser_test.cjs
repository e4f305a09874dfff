// The browser build in a real browser: serves build/web on 127.0.0.1, drives headless Chromium
// (WebGL 2 on its software renderer) in real time and checks what a player would see: the boot
// scene's way into the game, a real picture from the tower, touches reaching the two on-screen
// buttons, and the save record surviving a reload. Usage: node browser_test.cjs build/web
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');

const root = path.resolve(process.argv[2] || 'build/web');
const viewport = { width: 540, height: 960 };  // a phone held upright
const loadTimeoutMs = 120000;

// The game's own server (scripts/web-serve.py), as a player's browser meets it: only the site
// folder, precompressed copies sent with Content-Encoding.
function serve() {
  const server = spawn('python3', [path.join(__dirname, '../../scripts/web-serve.py'), '--port', '0', root],
                       { stdio: ['ignore', 'pipe', 'pipe'] });
  process.on('exit', () => server.kill());
  return new Promise((resolve, reject) => {
    let out = '';
    server.stderr.on('data', d => { if (!/" \d{3} -$/m.test(String(d))) out += d; });  // request lines are noise here
    server.stdout.on('data', d => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({ server, port: Number(m[1]) });
    });
    server.on('exit', code => reject(new Error(`web-serve.py exited ${code}: ${out}`)));
  });
}

// One plain request (no browser), for what the server answers.
function fetchRaw(port, urlPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.get({ host: '127.0.0.1', port, path: urlPath, headers }, res => {
      let size = 0;
      res.on('data', d => { size += d.length; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, size }));
    });
    req.on('error', reject);
  });
}

// Waits (in the page, on its own clock) until test() holds for the page's Module.
async function until(page, test, arg, what, timeoutMs = loadTimeoutMs) {
  try {
    await page.waitForFunction(test, arg, { timeout: timeoutMs, polling: 100 });
  } catch (e) {
    const tail = await page.evaluate(() => (window.Module && Module.spireLog || []).slice(-15).join('\n')).catch(() => '');
    throw new Error(`${what}: not within ${timeoutMs} ms; the game's log ended with:\n${tail}`);
  }
}

const state = page => page.evaluate(() => Module.spireState());

// The control port's state after each of the game's next `frames` frames, read in the page: counted
// in frames, not time, so a slow machine sees the same game.
const sample = (page, frames) => page.evaluate(frames => new Promise(resolve => {
  const out = [];
  const end = Module.spireFrames + frames;
  let last = Module.spireFrames;
  const tick = () => {
    if (Module.spireFrames !== last) {
      last = Module.spireFrames;
      out.push(Module.spireState());
    }
    if (last < end) requestAnimationFrame(tick); else resolve(out);
  };
  requestAnimationFrame(tick);
}), frames);

async function open(context, query, extraFiles, size) {
  const page = await context.newPage();
  if (size) await page.setViewportSize(size);
  const errors = [];
  page.on('pageerror', e => errors.push(String(e)));
  if (extraFiles) {
    // Files for the in-memory file system, written before the game's main runs.
    await page.addInitScript(files => {
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: m => {
          m.preRun.push(() => { for (const [p, bytes] of Object.entries(files)) FS.writeFile(p, new Uint8Array(bytes)); });
          module = m;
        },
      });
    }, extraFiles);
  }
  const started = Date.now();
  await page.goto(`${base}/index.html${query}`);
  return { page, errors, started };
}

let base = '';
const results = [];
async function check(name, body) {
  try {
    await body();
    results.push([name, true]);
    console.log(`ok   ${name}`);
  } catch (e) {
    results.push([name, false]);
    console.log(`FAIL ${name}\n     ${String(e && e.stack || e).split('\n').join('\n     ')}`);
  }
}
function expect(cond, what) { if (!cond) throw new Error(what); }

(async () => {
  const { server, port } = await serve();
  base = `http://127.0.0.1:${port}`;
  const browser = await chromium.launch({
    executablePath: process.env.SPIRE_CHROMIUM,
    // WebGL 2 on the CPU: no GPU on a test machine. No background traffic on a closed network.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
  });
  const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  const metrics = {};

  await check('the server gives the site only, compressed', async () => {
    // Nothing of the compiler's tree, no way out of the folder, no listing, no stored copies by name.
    for (const p of ['/CMakeCache.txt', '/compile_commands.json', '/../web-tree/CMakeCache.txt',
                     '/%2e%2e/web-tree/build.ninja', '/.', '/spire.wasm.br', '/nothing.html']) {
      const r = await fetchRaw(port, p);
      expect(r.status === 404, `${p} answered ${r.status}`);
    }
    const icon = await fetchRaw(port, '/favicon.svg');
    expect(icon.status === 200 && /svg/.test(icon.headers['content-type']), `favicon: ${icon.status}`);
    let packed = 0, plain = 0;
    const manifest = await fetchRaw(port, '/manifest.webmanifest');
    const worker = await fetchRaw(port, '/sw.js');
    expect(manifest.status === 200 && worker.status === 200 && /javascript/.test(worker.headers['content-type']),
           `manifest ${manifest.status}, service worker ${worker.status} ${worker.headers['content-type']}`);
    for (const f of ['index.html', 'spire.js', 'spire.wasm', 'spire.data']) {
      const br = await fetchRaw(port, '/' + f, { 'Accept-Encoding': 'gzip, deflate, br' });
      const gz = await fetchRaw(port, '/' + f, { 'Accept-Encoding': 'gzip' });
      const none = await fetchRaw(port, '/' + f);
      expect(br.headers['content-encoding'] === 'br' && gz.headers['content-encoding'] === 'gzip' &&
             !none.headers['content-encoding'], `${f}: encodings ${br.headers['content-encoding']}, ` +
             `${gz.headers['content-encoding']}, ${none.headers['content-encoding']}`);
      expect(none.size === fs.statSync(path.join(root, f)).size, `${f}: plain answer is ${none.size} bytes`);
      expect(br.size < none.size, `${f}: brotli ${br.size} not below ${none.size}`);
      packed += br.size;
      plain += none.size;
    }
    metrics.downloadBytes = packed;
    metrics.plainBytes = plain;
  });

  await check('boot goes through to the first scene', async () => {
    const { page, errors, started } = await open(context, '');
    await until(page, () => window.Module && Module.spireFrames >= 1, null, 'first frame');
    metrics.firstFrameMs = Date.now() - started;
    await until(page, () => Module.spireLog.some(l => /^scene "/.test(l) && !/^scene "boot"/.test(l)), null,
                'a scene after boot');
    const s = await state(page);
    expect(s.scene && s.scene !== 'boot', `still in ${s.scene}`);
    expect(errors.length === 0, `page errors: ${errors.join('; ')}`);
    await page.close();
  });

  await check('at 4 Mbit/s the bar follows every file to the first frame', async () => {
    // A first visit (a context with nothing cached) over the browser's own network emulation:
    // 4 Mbit/s down, 40 ms of latency. The bar is sampled as the page shows it.
    const ctx = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
    const page = await ctx.newPage();
    const cdp = await ctx.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 40, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 });
    const fetched = [];
    page.on('requestfinished', r => fetched.push(new URL(r.url()).pathname));
    await page.addInitScript(() => {
      window.spireBar = [];
      const look = () => {
        const f = document.getElementById('fill');
        if (f) window.spireBar.push(parseFloat(f.style.width) || 0);
        if (!(window.Module && Module.spireFrames >= 1)) setTimeout(look, 100);
      };
      setTimeout(look, 0);
    });
    const started = Date.now();
    await page.goto(`${base}/index.html?scene=tower0&seed=1`);
    await until(page, () => window.Module && Module.spireFrames >= 1, null, 'first frame at 4 Mbit/s');
    metrics.firstFrameSlowMs = Date.now() - started;
    const bar = await page.evaluate(() => window.spireBar);
    // It moves forward only, through the middle (not one jump at the end), and ends full.
    expect(bar.every((v, i) => i === 0 || v >= bar[i - 1]), `the bar went back: ${bar.join(' ')}`);
    expect(bar.filter(v => v > 10 && v < 90).length >= 5, `the bar skipped the middle: ${bar.join(' ')}`);
    expect(Math.max(...bar) === 100, `the bar ended at ${Math.max(...bar)}`);
    for (const f of ['/spire.js', '/spire.wasm', '/spire.data'])
      expect(fetched.filter(p => p === f).length === 1, `${f} fetched ${fetched.filter(p => p === f).length} times`);
    await ctx.close();
  });

  await check('tower0 draws a real picture', async () => {
    // The game's own screenshot after 240 fixed steps, read out of the in-memory file system, in a
    // phone turned on its side: the game's window takes the page's shape, not its own default.
    const landscape = { width: viewport.height, height: viewport.width };
    const { page, errors } = await open(context, '?scene=tower0&seed=1&frames=240&screenshot=/shot.png', null, landscape);
    await until(page, () => window.Module && Module.spireLog.some(l => l.includes('Screenshot written to /shot.png')),
                null, 'the screenshot');
    const colours = await page.evaluate(async () => {
      const png = FS.readFile('/shot.png');
      const bitmap = await createImageBitmap(new Blob([png], { type: 'image/png' }));
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      const px = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const seen = new Set();
      for (let i = 0; i < px.length; i += 4) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      return { size: [bitmap.width, bitmap.height], count: seen.size };
    });
    expect(colours.size[0] === landscape.width && colours.size[1] === landscape.height,
           `picture is ${colours.size.join('x')}, the page ${landscape.width}x${landscape.height}`);
    // A cleared screen or a flat test pattern has a handful; the tower's art has hundreds.
    expect(colours.count >= 200, `only ${colours.count} colours`);
    expect(errors.length === 0, `page errors: ${errors.join('; ')}`);
    await page.close();
  });

  await check('touches on the halves turn and jump the player, two fingers charge the super jump', async () => {
    const { page, errors } = await open(context, '?scene=tower0&seed=1');
    await until(page, () => window.Module && Module.spireFrames >= 90, null, 'tower0 running');
    let s = await state(page);
    expect(s.scene === 'tower0' && s.player, `scene ${s.scene}, player ${JSON.stringify(s.player)}`);
    // A touch-screen page shows the halves from the start: the first touch below must already turn
    // the player, with no touch to wake them.
    await until(page, () => { const p = Module.spireState().player; return p.grounded && Math.abs(p.vx) < 0.01; }, null,
                'the player at the first wall', 60000);
    s = await state(page);
    // Tower0's first run ends at a wall, where the player stands still, facing it, until told:
    // the button away from it turns the player round and it runs the other way.
    const facing = s.player.facingRight;
    // Anywhere in a half below the HUD: a quarter in from the side, two thirds down.
    const x = facing ? viewport.width / 4 : viewport.width * 3 / 4, y = viewport.height * 2 / 3;
    const cdp = await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    const held = await sample(page, 12);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const after = await sample(page, 30);
    const turned = [...held, ...after].some(h => h.player && h.player.facingRight !== facing);
    const ran = after.some(a => a.player && (facing ? a.player.vx < -1 : a.player.vx > 1));
    const seen = [...held, ...after].map(h => h.player && `${h.player.facingRight ? 'R' : 'L'}${h.player.vx.toFixed(1)}`);
    expect(turned && ran, `no turn and run after the touch: ${seen.join(' ')}`);
    const grounded = () => until(page, () => { const p = Module.spireState().player; return p.grounded && !p.superCharging; },
                                 null, 'the player on the ground', 30000);
    // A tap on the half the player faces (a press crouches, the release jumps): up it goes.
    await grounded();
    s = await state(page);
    const x2 = s.player.facingRight ? viewport.width * 3 / 4 : viewport.width / 4;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x2, y, id: 2 }] });
    await sample(page, 6);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const jump = await sample(page, 30);
    expect(jump.some(h => h.player && h.player.vy > 1 && h.player.y > s.player.y + 0.1),
           `no jump after a tap on the facing half: ${jump.map(h => h.player && h.player.vy.toFixed(1)).join(' ')}`);
    // Both halves held at once (two fingers) charge the super jump on the ground.
    await grounded();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
      touchPoints: [{ x: viewport.width / 4, y, id: 3 }, { x: viewport.width * 3 / 4, y, id: 4 }] });
    const both = await sample(page, 45);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const up = await sample(page, 40);
    expect(both.some(h => h.player && h.player.superCharging),
           `two fingers did not charge the super jump: ${both.map(h => h.player && (h.player.superCharging ? 'C' : '.')).join('')}`);
    // Both fingers lifted: the charge ends (the touches were let go, not left stuck).
    expect(up.slice(-5).every(h => h.player && !h.player.superCharging), `still charging after both fingers left`);
    // Simulation cost per frame, from the page's own clock over a steady stretch.
    metrics.towerFrameMs = await page.evaluate(() => new Promise(resolve => {
      const f0 = Module.spireFrames, b0 = Module.spireBusyMs;
      setTimeout(() => resolve((Module.spireBusyMs - b0) / Math.max(1, Module.spireFrames - f0)), 3000);
    }));
    expect(errors.length === 0, `page errors: ${errors.join('; ')}`);
    await page.close();
  });

  await check('the phone page draws under the pixel-ratio cap, side by side with the desktop page', async () => {
    // The same climb on a phone (390 x 844 CSS pixels at three device pixels each) and on a
    // desktop page (1280 x 720 at one), each in its own browser context, one after the other and
    // twice over so that a busy moment of the machine falls on both. Frames a second as the page
    // counts them over a steady stretch; the figures are reported, not judged here.
    const pages = {
      desktop: { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 },
      phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    };
    const rates = { desktop: [], phone: [] };
    for (let round = 0; round < 2; ++round) {
      for (const [name, options] of Object.entries(pages)) {
        const ctx = await browser.newContext(options);
        const { page, errors } = await open(ctx, '?scene=tower0&seed=1');
        await until(page, () => window.Module && Module.spireFrames >= 30, null, `${name}: tower0 running`);
        const r = await page.evaluate(() => new Promise(resolve => {
          const f0 = Module.spireFrames, t0 = performance.now();
          setTimeout(() => {
            const c = document.getElementById('canvas');
            resolve({ fps: (Module.spireFrames - f0) * 1000 / (performance.now() - t0), canvas: [c.width, c.height],
                      css: getComputedStyle(c).imageRendering });
          }, 3000);
        }));
        rates[name].push(r.fps);
        const v = options.viewport, want = [v.width * Math.min(options.deviceScaleFactor, 2),
                                             v.height * Math.min(options.deviceScaleFactor, 2)];
        expect(r.canvas[0] === want[0] && r.canvas[1] === want[1],
               `${name}: canvas ${r.canvas.join('x')}, wanted ${want.join('x')} (the page at a pixel ratio of at most 2)`);
        expect(r.css === 'pixelated' || r.css === 'crisp-edges', `${name}: canvas scaled with ${r.css}`);
        expect(errors.length === 0, `${name}: page errors: ${errors.join('; ')}`);
        metrics[name + 'Canvas'] = r.canvas.join('x');
        await ctx.close();
      }
    }
    const mean = a => a.reduce((x, y) => x + y, 0) / a.length;
    metrics.desktopFps = mean(rates.desktop);
    metrics.phoneFps = mean(rates.phone);
  });

  await check('the page installs as a web app and starts offline', async () => {
    const ctx = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
    const page = await ctx.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(String(e)));
    await page.goto(`${base}/index.html?scene=tower0&seed=1`);
    // "Add to home screen" reads the manifest: a full-screen portrait game with its icons.
    const m = await page.evaluate(async () => {
      const r = await fetch(document.querySelector('link[rel=manifest]').href);
      const manifest = await r.json();
      const icons = [];
      for (const icon of manifest.icons.filter(i => i.type === 'image/png')) {
        const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
        icons.push([icon.sizes, `${bitmap.width}x${bitmap.height}`]);
      }
      return { type: r.headers.get('content-type'), manifest, icons };
    });
    expect(/manifest\+json/.test(m.type), `manifest served as ${m.type}`);
    expect(m.manifest.display === 'fullscreen' && m.manifest.orientation === 'portrait' && m.manifest.start_url,
           `manifest: ${JSON.stringify(m.manifest)}`);
    expect(m.icons.length >= 2 && m.icons.every(([want, got]) => want === got) &&
           m.icons.some(([s]) => s === '512x512') && m.icons.some(([s]) => s === '192x192'), `icons: ${JSON.stringify(m.icons)}`);
    // The worker has every file in its build's cache and controls the page.
    await until(page, () => navigator.serviceWorker.controller !== null && window.Module && Module.spireFrames >= 1,
                null, 'the service worker in control');
    const kept = await page.evaluate(async () => {
      const keys = await caches.keys();
      const cache = await caches.open(keys[0]);
      return { keys, files: (await cache.keys()).map(r => new URL(r.url).pathname) };
    });
    expect(kept.keys.length === 1 && /^spire-[0-9a-f]{16}$/.test(kept.keys[0]), `caches: ${kept.keys}`);
    for (const f of ['/index.html', '/spire.js', '/spire.wasm', '/spire.data'])
      expect(kept.files.includes(f), `${f} not kept (${kept.files.join(' ')})`);
    // No network at all: the game still starts and plays the asked-for scene.
    await ctx.setOffline(true);
    const fromWorker = [];
    page.on('response', r => { if (r.fromServiceWorker()) fromWorker.push(new URL(r.url()).pathname); });
    await page.reload();
    await until(page, () => window.Module && Module.spireFrames >= 30, null, 'the offline start');
    const s = await state(page);
    expect(s.scene === 'tower0', `offline: scene ${s.scene}`);
    for (const f of ['/index.html', '/spire.wasm', '/spire.data'])
      expect(fromWorker.includes(f), `${f} did not come from the worker (${fromWorker.join(' ')})`);
    expect(errors.length === 0, `page errors: ${errors.join('; ')}`);
    await ctx.close();
  });

  await check('the save record survives a reload', async () => {
    // The game's own record (its byte form), stored through the settings store by an import run.
    let { page } = await open(context, '?export-save=/record.bin');
    await until(page, () => window.Module && Module.spireLog.some(l => l.includes('exported the save record')), null, 'export');
    const record = await page.evaluate(() => Array.from(FS.readFile('/record.bin')));
    await page.close();
    ({ page } = await open(context, '?import-save=/record.bin', { '/record.bin': record }));
    await until(page, () => window.Module && Module.spireLog.some(l => l.includes('imported the save record')), null, 'import');
    await until(page, () => Module.spireSynced >= 1 && !Module.spireSyncing, null, 'the copy to IndexedDB', 20000);
    const stored = await page.evaluate(() => FS.readdir('/save').filter(n => !n.startsWith('.'))
      .map(n => [n, Array.from(FS.readFile('/save/' + n))]));
    expect(stored.some(([n]) => n === 'save.txt'), `no save.txt in ${stored.map(([n]) => n)}`);
    // Opened again without the import: what it finds came back from IndexedDB.
    await page.goto(`${base}/index.html`);
    await until(page, () => window.Module && Module.spireRestored === true && Module.spireFrames >= 1, null, 'the reload');
    for (const [n, bytes] of stored) {
      const now = await page.evaluate(n => { try { return Array.from(FS.readFile('/save/' + n)); } catch (e) { return null; } }, n);
      expect(now && now.length === bytes.length && now.every((b, i) => b === bytes[i]), `${n} not kept`);
    }
    await page.close();
  });

  await browser.close();
  server.kill();
  const wasm = fs.statSync(path.join(root, 'spire.wasm')).size, data = fs.statSync(path.join(root, 'spire.data')).size;
  console.log(`web: download ${(metrics.plainBytes / 1e6).toFixed(2)} MB, ${(metrics.downloadBytes / 1e6).toFixed(2)} MB ` +
              `as served (brotli)`);
  console.log(`web: wasm ${(wasm / 1e6).toFixed(2)} MB, data ${(data / 1e6).toFixed(2)} MB, first frame ` +
              `${metrics.firstFrameMs} ms, tower0 ${metrics.towerFrameMs ? metrics.towerFrameMs.toFixed(2) : '?'} ms per frame`);
  console.log(`web: first frame at 4 Mbit/s (40 ms latency, nothing cached): ` +
              `${metrics.firstFrameSlowMs ? (metrics.firstFrameSlowMs / 1000).toFixed(1) + ' s' : '?'}`);
  const fps = v => (v === undefined ? '?' : v.toFixed(1));
  console.log(`web: frames a second in tower0, desktop page 1280x720 at 1: ${fps(metrics.desktopFps)} ` +
              `(canvas ${metrics.desktopCanvas || '?'}); phone page 390x844 at 3: ${fps(metrics.phoneFps)} ` +
              `(canvas ${metrics.phoneCanvas || '?'}); phone/desktop ` +
              `${metrics.phoneFps && metrics.desktopFps ? (metrics.phoneFps / metrics.desktopFps).toFixed(2) : '?'}`);
  const passed = results.filter(r => r[1]).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
})().catch(e => {
  console.log(String(e && e.stack || e));
  console.log('0 passed, 1 failed');
  process.exit(1);
});
