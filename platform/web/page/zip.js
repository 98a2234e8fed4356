// A .zip archive of whole files, stored as they are (no compression): what the files panel's "all files" download gives.

const CRC_TABLE = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// The date and time fields of DOS, as a zip entry keeps them.
function dosTime(date) {
  const time = (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1);
  const day = ((Math.max(date.getFullYear(), 1980) - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate();
  return [time, day];
}

// Little-endian fields: [size in bytes, value] each.
function fields(list) {
  const bytes = new Uint8Array(list.reduce((sum, [size]) => sum + size, 0));
  const view = new DataView(bytes.buffer);
  let at = 0;
  for (const [size, value] of list) {
    if (size === 2) view.setUint16(at, value, true);
    else view.setUint32(at, value, true);
    at += size;
  }
  return bytes;
}

// The fields a local header and a central directory entry share, from the version needed on.
function common(entry) {
  return [[2, 10], [2, 0], [2, 0], [2, entry.time], [2, entry.day], [4, entry.crc],
    [4, entry.bytes.length], [4, entry.bytes.length], [2, entry.name.length], [2, 0]];
}

// The archive of [{ name, bytes, date }] (names of plain ASCII) as one Uint8Array.
export function makeZip(files) {
  const parts = [];
  const central = [];
  let offset = 0;
  for (const file of files) {
    const [time, day] = dosTime(file.date || new Date());
    const entry = { name: new TextEncoder().encode(file.name), bytes: file.bytes, crc: crc32(file.bytes), time, day };
    const local = fields([[4, 0x04034b50], ...common(entry)]);
    parts.push(local, entry.name, entry.bytes);
    central.push(fields([[4, 0x02014b50], [2, 20], ...common(entry), [2, 0], [2, 0], [2, 0], [4, 0], [4, offset]]), entry.name);
    offset += local.length + entry.name.length + entry.bytes.length;
  }
  const size = central.reduce((sum, part) => sum + part.length, 0);
  const end = fields([[4, 0x06054b50], [2, 0], [2, 0], [2, files.length], [2, files.length], [4, size], [4, offset], [2, 0]]);
  const all = [...parts, ...central, end];
  const zip = new Uint8Array(all.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of all) {
    zip.set(part, at);
    at += part.length;
  }
  return zip;
}
