// The page's own work: loads the game with its progress shown, holds the folder for this tab, starts each run and keeps each save.
"use strict";

(() => {
  const LOAD_LIMIT_MS = 30000;
  const FOLDER = "/kestrano";  // the game's folder inside each run (platform/web/web_files.cpp)
  const PROGRAM_FILES = ["kestrano.js", "kestrano.wasm", "kestrano.data"];
  const HOW_TO_SERVE = "Serve the whole build folder over HTTP (make web-play does) and open it there.";
  const LOST_FILES = "levels and scores are lost when the page is closed or reloaded";

  const element = (id) => document.getElementById(id);
  const page = { program: null, folder: null, run: null, lock: null, audio: undefined, loaded: false };
  // What other scripts of the page give every run of the program (its Module.kestrano... hooks, such as
  // kestranoTextField), set before the page's load event.
  const hooks = {};
  const progress = new Map(PROGRAM_FILES.map((name) => [name, { loaded: 0, total: 0 }]));

  function say(text) {
    element("status").textContent = text;
    element("status").title = text;
  }

  // A message in the page over the canvas, with one button, or none.
  function notice(text, button, action) {
    element("notice-text").textContent = text;
    element("notice-button").textContent = button || "";
    element("notice-button").hidden = !button;
    element("notice-button").onclick = action || null;
    element("notice").hidden = false;
  }

  // ---- Loading ----------------------------------------------------------------

  class LoadFailure extends Error {}

  function progressText() {
    const kilobytes = (bytes) => Math.round(bytes / 1024);
    return PROGRAM_FILES.map((name) => {
      const { loaded, total } = progress.get(name);
      return `${name} ${kilobytes(loaded)}${total >= loaded && total > 0 ? ` of ${kilobytes(total)}` : ""} KB`;
    }).join(", ");
  }

  // A file of the program as the server answers it, its bytes counted on the page line as they come.
  async function fetchCounted(name) {
    let response;
    try {
      response = await fetch(name);
    } catch (error) {
      throw new LoadFailure(`${name} could not be fetched (${error.message}). ${HOW_TO_SERVE}`);
    }
    if (!response.ok) {
      const answer = `${response.status} ${response.statusText}`.trim();
      throw new LoadFailure(`${name} could not be fetched: the server answered ${answer}. ${HOW_TO_SERVE}`);
    }
    const count = progress.get(name);
    count.total = Number(response.headers.get("Content-Length")) || 0;
    const counting = new TransformStream({
      transform(chunk, controller) {
        count.loaded += chunk.length;
        if (!page.loaded) say(`Loading KESTRANO: ${progressText()}`);
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counting), { headers: { "Content-Type": response.headers.get("Content-Type") || "" } });
  }

  async function fetchBytes(name) {
    return new Uint8Array(await (await fetchCounted(name)).arrayBuffer());
  }

  // The program compiles while it streams in; a server that does not call it application/wasm gets it compiled
  // once it is all in.
  async function compileProgram() {
    const response = await fetchCounted("kestrano.wasm");
    const failed = (error) => new LoadFailure(`kestrano.wasm is no program this browser can run (${error.message}). ${HOW_TO_SERVE}`);
    if (WebAssembly.compileStreaming && response.headers.get("Content-Type") === "application/wasm") {
      return WebAssembly.compileStreaming(response).catch((error) => {
        throw error instanceof LoadFailure ? error : failed(error);
      });
    }
    return WebAssembly.compile(await response.arrayBuffer()).catch((error) => {
      throw failed(error);
    });
  }

  // Runs the program's script, which defines createKestrano.
  function runScript(bytes) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = URL.createObjectURL(new Blob([bytes], { type: "text/javascript" }));
      script.onload = () => (typeof self.createKestrano === "function" ? resolve() : reject(new LoadFailure("kestrano.js is not the game's script.")));
      script.onerror = () => reject(new LoadFailure("kestrano.js could not be run."));
      document.head.append(script);
    });
  }

  async function loadProgram() {
    if (location.protocol === "file:") {
      throw new LoadFailure(`This page was opened from a file (file://), where the browser lets it fetch nothing. ${HOW_TO_SERVE}`);
    }
    if (typeof WebAssembly !== "object") throw new LoadFailure("This browser has no WebAssembly, which the game needs.");
    // Each file goes on as soon as it is in: the script runs, the program compiles as it comes.
    const [module, bytes] = await Promise.all([compileProgram(), fetchBytes("kestrano.data"), fetchBytes("kestrano.js").then(runScript)]);
    return { module, data: bytes, create: self.createKestrano };
  }

  // ---- Runs of the game -------------------------------------------------------

  function writeFolder(module, files) {
    module.FS.mkdir(FOLDER);
    for (const [name, bytes] of files) module.FS.writeFile(`${FOLDER}/${name}`, bytes);
  }

  function storageLine() {
    return page.folder.lasting ? "" : `This browser keeps no files for the page (${page.folder.lostReason}): ${LOST_FILES}.`;
  }

  // Keeps a file the run has finished writing; a run that has lost the folder writes nothing more.
  function fileSaved(run, path) {
    if (run !== page.run || run.stopped) return;
    const name = path.slice(FOLDER.length + 1);
    if (!path.startsWith(FOLDER + "/") || name.includes("/")) return;
    const counts = run.counts;
    const lasting = page.folder.lasting;
    const started = performance.now();
    counts.saves += 1;
    counts.saving += 1;
    page.folder.put(name, run.instance.FS.readFile(path)).then(() => {
      counts.commits += 1;
      counts.lastCommitAt = performance.now();
      counts.lastCommitMs = counts.lastCommitAt - started;
    }, (error) => {
      counts.failedSaves += 1;
      if (lasting) say(`${name} was NOT saved: the browser refused it (${error.message}). From now on ${LOST_FILES}.`);
    }).finally(() => (counts.saving -= 1));
  }

  function ended(run, text) {
    if (run !== page.run) return;
    page.audio = run.instance && run.instance.kestranoAudio;
    if (text) say(text);
    element("again").hidden = false;
  }

  function startRun() {
    element("again").hidden = true;
    element("notice").hidden = true;
    const counts = { saves: 0, commits: 0, saving: 0, failedSaves: 0 };
    window.kestrano = counts;
    const run = { stopped: false, instance: null, counts };
    page.run = run;
    say(storageLine());
    const program = page.program;
    program.create({
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(program.module, imports).then((instance) => done(instance, program.module));
        return {};
      },
      getPreloadedPackage: () => program.data.buffer.slice(0),
      preRun: [(module) => {
        run.instance = module;
        window.Module = module;
        writeFolder(module, page.folder.files);
      }],
      onAbort: () => ended(run, "KESTRANO stopped on an internal fault."),
      ...hooks,
      kestranoAudio: page.audio,
      kestranoOnState: (state) => state === "ended" && ended(run),
      kestranoFileSaved: (path) => fileSaved(run, path),
    });
  }

  async function openFolderAndRun(opening = self.kestranoStore.openFolder()) {
    page.folder = await opening;
    page.folder.onLost = (reason) => say(`The browser's storage for the page went away (${reason}): from now on ${LOST_FILES}.`);
    startRun();
  }

  // ---- One tab owns the folder ------------------------------------------------

  // The run takes no key and never wakes again (platform/web/web_events.cpp), and writes nothing more.
  function stopRun() {
    if (!page.run) return;
    page.run.stopped = true;
    if (page.run.instance) page.run.instance.kestranoStopped = true;
    page.run = null;
  }

  async function playHere() {
    element("notice").hidden = true;
    await page.lock.claim(true);
    stopRun();
    await openFolderAndRun();
  }

  function lostToAnotherTab() {
    stopRun();
    say("");
    notice("KESTRANO went to another tab of this browser, which has the game's folder now; nothing more is saved here.",
      "Play here instead", playHere);
  }

  // The page's own key is never the game's.
  function watchKeys(event) {
    if (self.kestranoLayout.takePageKey(event)) event.stopImmediatePropagation();
  }

  // The folder as the running game sees it, for the files panel, and a way to add to it.
  const panelFolder = {
    list() {
      const module = page.run && page.run.instance;
      if (!module) return page.folder ? [...page.folder.files].map(([name, bytes]) => ({ name, bytes })) : [];
      return module.FS.readdir(FOLDER).filter((name) => module.FS.isFile(module.FS.stat(`${FOLDER}/${name}`).mode))
        .map((name) => ({ name, bytes: module.FS.readFile(`${FOLDER}/${name}`) }));
    },
    async add(name, bytes) {
      if (!page.folder || !page.run) throw new Error("the game's folder is in another tab");
      if (page.run.instance) page.run.instance.FS.writeFile(`${FOLDER}/${name}`, bytes);
      await page.folder.put(name, bytes);
    },
  };

  async function boot() {
    window.addEventListener("keydown", watchKeys, true);
    self.kestranoLayout.start();
    self.kestranoFilesPanel.start(panelFolder, say);
    element("again").addEventListener("click", startRun);
    const loading = loadProgram();
    loading.catch(() => {});  // told on the page line below, once the folder's lock is settled
    const limit = setTimeout(() => say(`KESTRANO has not finished loading in ${LOAD_LIMIT_MS / 1000} s (${progressText()}): ` +
      `the network or the server is stalled. Reload the page to try again.`), LOAD_LIMIT_MS);
    // The database opens while the lock is asked for; only the tab that owns the folder reads it.
    const database = self.kestranoStore.openDatabase();
    database.catch(() => {});
    page.lock = self.kestranoTabLock.folderLock(lostToAnotherTab);
    const owned = page.lock ? await page.lock.claim(false) : true;
    const opening = owned ? self.kestranoStore.openFolder(database) : database.then(({ database: opened }) => opened.close(), () => {});
    try {
      page.program = await loading;
    } catch (failure) {
      say(failure instanceof LoadFailure ? failure.message : `KESTRANO could not be loaded: ${failure.message}`);
      return;
    } finally {
      page.loaded = true;
      clearTimeout(limit);
    }
    if (owned) {
      await openFolderAndRun(opening);
    } else {
      say("");
      notice("KESTRANO is open in another tab of this browser; one tab at a time has the game's folder.", "Play here instead", playHere);
    }
    if ("serviceWorker" in navigator && location.protocol !== "file:") navigator.serviceWorker.register("sw.js").catch(() => {});
  }

  self.kestranoPage = { page, hooks, say };
  boot();
})();
