// The files panel: the folder's levels and score table to download, one by one or as a .zip, and levels brought in by upload.
"use strict";

(() => {
  const SCORES = "KESTRANO.HIG";
  const LEVEL_EXTENSION = "KSL";
  const MAX_BASE = 8;  // DOS's names: up to 8 characters, a dot, the extension
  const MAX_BYTES = 64 * 1024;
  const DOS_NAME_CHARACTERS = /^[A-Z0-9!#$%&'()@^_`{}~-]+$/;

  const element = (id) => document.getElementById(id);

  // The name a file is kept under in the game's folder, as the editor's save makes names: upper case,
  // the name cut to 8 characters, blanks after it dropped. { name } or { refusal }.
  function dosNameOf(fileName) {
    const upper = fileName.toUpperCase();
    if (upper === SCORES) return { name: SCORES };
    const dot = upper.lastIndexOf(".");
    if (dot < 0 || upper.slice(dot + 1) !== LEVEL_EXTENSION) {
      return { refusal: `${fileName} is neither a level (.KSL) nor the score table (${SCORES})` };
    }
    const base = upper.slice(0, dot).slice(0, MAX_BASE).trimEnd();
    if (!DOS_NAME_CHARACTERS.test(base)) return { refusal: `${fileName} has no name a DOS folder could hold` };
    return { name: `${base}.${LEVEL_EXTENSION}` };
  }

  const isGameFile = (name) => name.toUpperCase() === SCORES || name.toUpperCase().endsWith("." + LEVEL_EXTENSION);

  function download(name, bytes, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // `folder` gives the files as the game sees them ({ list(): [{ name, bytes }], add(name, bytes) that
  // settles once kept }), `say` puts a text on the page line.
  function start(folder, say) {
    const files = () => folder.list().filter((file) => isGameFile(file.name)).sort((a, b) => (a.name < b.name ? -1 : 1));

    function show() {
      const list = element("files-list");
      list.replaceChildren();
      for (const file of files()) {
        const row = document.createElement("li");
        const button = document.createElement("button");
        button.textContent = "Download";
        button.addEventListener("click", () => download(file.name, file.bytes, "application/octet-stream"));
        row.append(`${file.name} (${file.bytes.length} bytes) `, button);
        list.append(row);
      }
    }

    // Takes one file in, or says why not; an existing file is replaced only when the person agrees.
    async function take(file) {
      const { name, refusal } = dosNameOf(file.name);
      if (refusal) return `${refusal}: not taken.`;
      if (file.size > MAX_BYTES) return `${file.name} is ${file.size} bytes, more than a level can be: not taken.`;
      const exists = folder.list().some((known) => known.name.toUpperCase() === name);
      if (exists && !window.confirm(`The folder has ${name} already. Replace it with ${file.name}?`)) return `${name} was left as it was.`;
      try {
        await folder.add(name, new Uint8Array(await file.arrayBuffer()));
        return `${name} is in the game's folder now.`;
      } catch (error) {
        if (/another tab/.test(error.message)) return `${name} was not taken: ${error.message}.`;
        return `${name} is in the game's folder for now, but the browser did not keep it (${error.message}).`;
      }
    }

    async function takeAll(list) {
      const said = [];
      for (const file of list) said.push(await take(file));
      say(said.join(" "));
      show();
    }

    element("files-button").addEventListener("click", () => {
      element("files").hidden = !element("files").hidden;
      if (!element("files").hidden) show();
    });
    element("files-zip").addEventListener("click", () => {
      const all = files().map((file) => ({ name: file.name, bytes: file.bytes }));
      download("KESTRANO.zip", self.kestranoZip.makeZip(all), "application/zip");
    });
    element("files-upload").addEventListener("change", (event) => takeAll([...event.target.files]).then(() => (event.target.value = "")));
    document.addEventListener("dragover", (event) => event.preventDefault());
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      takeAll([...event.dataTransfer.files]);
    });
    return { show };
  }

  self.kestranoFilesPanel = { start, dosNameOf };
})();
