// The game's folder as the browser keeps it: one IndexedDB entry per file, or only memory when the browser keeps nothing.

const DATABASE = "KESTRANO";
export const RECORDINGS_DATABASE = "KESTRANO-recordings";  // the recorded games, apart from the folder
const FILES = "files";

// Each kept level set is a folder of its own, in a database of its own, and so are its recordings; a list of the
// kept sets (name to title, as UTF-8 bytes) in one more.
export const SETS_DATABASE = "KESTRANO-sets";
export const setDatabase = (name) => `KESTRANO-set-${name}`;
export const setRecordingsDatabase = (name) => `${setDatabase(name)}-recordings`;

// A reason as the browser gave it, for the page line.
export const reasonOf = (error) => (error && (error.name ? `${error.name}: ${error.message}` : String(error))) || "no reason given";

// The folder's database, or another of files; `fresh` when it was made just now.
export function openDatabase(name = DATABASE) {
  return new Promise((resolve, reject) => {
    if (!self.indexedDB) throw new Error("this browser offers the page no IndexedDB");
    const request = self.indexedDB.open(name, 1);
    let fresh = false;
    request.onupgradeneeded = () => {
      fresh = true;
      request.result.createObjectStore(FILES);
    };
    request.onsuccess = () => resolve({ database: request.result, fresh });
    request.onerror = () => reject(request.error);
    request.onblocked = () => reject(new Error("an older copy of the page holds the folder's database"));
  });
}

// Every file of the database as a Map of name to bytes.
function readAll(database) {
  return new Promise((resolve, reject) => {
    const files = new Map();
    const transaction = database.transaction(FILES, "readonly");
    const request = transaction.objectStore(FILES).openCursor();
    request.onsuccess = () => {
      const cursor = request.result;
      if (!cursor) return;
      files.set(String(cursor.key), new Uint8Array(cursor.value));
      cursor.continue();
    };
    transaction.oncomplete = () => resolve(files);
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error);
  });
}

// One change of one entry, settled when IndexedDB has committed it (the transaction's complete event).
function change(database, apply) {
  return new Promise((resolve, reject) => {
    const transaction = database.transaction(FILES, "readwrite");
    apply(transaction.objectStore(FILES));
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
    transaction.onabort = () => reject(transaction.error || new Error("the browser dropped the save"));
  });
}

// Earlier builds kept the whole folder in Emscripten's IDBFS database, entries "/kestrano/NAME" of
// { mode, contents }; a fresh folder takes over their files, so nobody's levels are left behind.
const EARLIER_DATABASE = "/kestrano";
const EARLIER_STORE = "FILE_DATA";
const REGULAR_FILE = 0o100000;

async function earlierFiles() {
  const known = self.indexedDB.databases ? await self.indexedDB.databases() : [];
  if (!known.some((entry) => entry.name === EARLIER_DATABASE)) return new Map();
  const database = await new Promise((resolve, reject) => {
    const request = self.indexedDB.open(EARLIER_DATABASE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const files = new Map();
  if (database.objectStoreNames.contains(EARLIER_STORE)) {
    await new Promise((resolve, reject) => {
      const transaction = database.transaction(EARLIER_STORE, "readonly");
      const request = transaction.objectStore(EARLIER_STORE).openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return;
        const name = String(cursor.key).slice(EARLIER_DATABASE.length + 1);
        const entry = cursor.value;
        const regular = entry && entry.contents && (entry.mode & 0o170000) === REGULAR_FILE;
        if (String(cursor.key).startsWith(EARLIER_DATABASE + "/") && !name.includes("/") && regular) {
          files.set(name, new Uint8Array(entry.contents));
        }
        cursor.continue();
      };
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
  }
  database.close();
  return files;
}

async function takeOverEarlierFiles(database) {
  let files;
  try {
    files = await earlierFiles();
  } catch (error) {
    return;  // nothing to take over
  }
  for (const [name, bytes] of files) await change(database, (store) => store.put(bytes, name));
}

// The folder: `files` holds every file (name to bytes), `lasting` says whether they outlive the page,
// `lostReason` why not. put and remove touch exactly one entry; once the storage fails or goes away
// (site data cleared, the database deleted) the folder goes on in memory alone.
class Folder {
  constructor(database, files, lostReason) {
    this.database = database;
    this.files = files;
    this.lostReason = lostReason;
    this.onLost = () => {};
    if (!database) return;
    database.onversionchange = () => this.lose(new Error("the page's stored folder was deleted"));
    database.onclose = () => this.lose(new Error("the browser closed the page's storage (its site data cleared?)"));
  }

  get lasting() {
    return this.database !== null;
  }

  lose(error) {
    if (!this.database) return;
    try {
      this.database.close();
    } catch (e) {
      // closed already
    }
    this.database = null;
    this.lostReason = reasonOf(error);
    this.onLost(this.lostReason);
  }

  // The page is done with the folder: its storage closes without a word.
  close() {
    const database = this.database;
    this.database = null;
    this.lostReason = "closed";
    if (database) database.close();
  }

  // Settles once the file is stored: at once in memory, at the commit with IndexedDB; a failure says why.
  async put(name, bytes) {
    this.files.set(name, bytes);
    await this.changeEntry((store) => store.put(bytes, name));
  }

  async remove(name) {
    this.files.delete(name);
    await this.changeEntry((store) => store.delete(name));
  }

  async changeEntry(apply) {
    if (!this.database) throw new Error(`kept in memory only (${this.lostReason})`);
    try {
      await change(this.database, apply);
    } catch (error) {
      this.lose(error);
      throw new Error(this.lostReason, { cause: error });
    }
  }
}

// Opens the stored folder (its database perhaps already being opened; a fresh one takes over an earlier build's
// files unless `takeOver` is false); where the browser refuses, an empty folder in memory with the reason.
export async function openFolder(opening = openDatabase(), takeOver = true) {
  try {
    const { database, fresh } = await opening;
    try {
      if (fresh && takeOver) await takeOverEarlierFiles(database);
      return new Folder(database, await readAll(database), "");
    } catch (error) {
      database.close();
      throw error;
    }
  } catch (error) {
    return new Folder(null, new Map(), reasonOf(error));
  }
}
