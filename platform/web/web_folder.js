// Starts loading the game's saved folder from IndexedDB as soon as the page's program is loaded (a --post-js).
// The program starts meanwhile; platform/web/web_files.cpp waits for the load at the program's first pause.
(() => {
  const folder = "/kestrano";
  FS.mkdir(folder);
  Module.kestranoFolderLoaded = new Promise((resolve) => {
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      resolve(false);
      return;
    }
    FS.syncfs(true, (error) => resolve(!error));
  });
})();
