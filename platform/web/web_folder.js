// Starts loading the game's saved folder from IndexedDB just before the program starts (a --post-js).
// The program does not wait for it until its first pause (platform/web/web_files.cpp). It starts once
// the program's memory exists, since writing the loaded files into the folder needs that memory.
addOnPreRun(() => {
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
});
