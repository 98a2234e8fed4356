// The test of the wait path's check (tools/check-wait-path.py) on a small program, each kind of list it must refuse.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { check, runChecks } from "./page.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const CHECK = path.join(ROOT, "tools/check-wait-path.py");

// main calls the menu, which calls a mode through a pointer (the table's entry 2) and the key wait through the
// loader's invoke_ (entry 1); the key wait sleeps. tidy() calls nothing that sleeps. All but tidy read the state.
const PROGRAM = `(module
 (type $none (func))
 (import "a" "s" (func $sleep))
 (import "a" "t" (func $invoke_v (param i32)))
 (global $state (mut i32) (i32.const 0))
 (table 3 funcref)
 (elem (i32.const 1) $waitKey $mode)
 (export "main" (func $main))
 (func $main (drop (global.get $state)) (call $menu))
 (func $menu (drop (global.get $state)) (call $invoke_v (i32.const 1)) (call_indirect (type $none) (i32.const 2)) (call $tidy))
 (func $mode (drop (global.get $state)) (call $waitKey))
 (func $waitKey (drop (global.get $state)) (call $sleep))
 (func $tidy (nop))
 (func $asyncify_start_unwind (param $0 i32) (global.set $state (i32.const 1)))
)
`;
const LOADER = `function _sleep(){return Asyncify.handleSleep(wakeUp=>setTimeout(wakeUp,1))}
function invoke_v(index){getWasmTableEntry(index)()}
var asmLibraryArg={"s":_sleep,"t":invoke_v};
`;

// Each list, and what the check must say of it (nothing: it passes).
const LISTS = [
  { name: "the whole wait path, the pointer declared", lines: ["main", "menu", "mode <- menu", "waitKey"], fault: null },
  { name: "a function that reaches the sleep left out", lines: ["main", "mode <- menu", "waitKey"], fault: "reaches a sleep, and is not in the list: menu" },
  { name: "a function called through invoke_ left out", lines: ["main", "menu", "mode <- menu"], fault: "reaches a sleep, and is not in the list: waitKey" },
  { name: "a function that reaches no sleep listed", lines: ["main", "menu", "mode <- menu", "waitKey", "tidy"], fault: "is in the list, and reaches no sleep: tidy" },
  { name: "the pointer's caller not named", lines: ["main", "menu", "mode", "waitKey"], fault: "nothing calls it directly: name its caller, as \"mode <- CALLER\"" },
  { name: "the wrong caller named for the pointer", lines: ["main", "menu", "mode <- main", "waitKey"], fault: "calls nothing of the signature of mode through a pointer: main" },
];

function runCheck(work, lines, wat = PROGRAM) {
  for (const name of fs.readdirSync(work)) fs.rmSync(path.join(work, name));
  fs.writeFileSync(path.join(work, "program.wat"), wat);
  const assembled = spawnSync("wasm-as", ["-g", path.join(work, "program.wat"), "-o", path.join(work, "program.wasm")], { encoding: "utf8" });
  if (assembled.status !== 0) throw new Error(`wasm-as: ${assembled.stderr}`);
  fs.writeFileSync(path.join(work, "program.js"), LOADER);
  fs.writeFileSync(path.join(work, "list.txt"), ["# the list", ...lines].join("\n") + "\n");
  const run = spawnSync("python3", [CHECK, ...["program.wasm", "program.js", "list.txt"].map((name) => path.join(work, name))], { encoding: "utf8" });
  return { status: run.status, said: run.stderr + run.stdout, files: fs.readdirSync(work).sort() };
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "kestrano-wait-path-"));
  try {
    for (const { name, lines, fault } of LISTS) {
      const { status, said, files } = runCheck(work, lines);
      const named = fs.existsSync(path.join(work, "program.wasm")) && fs.readFileSync(path.join(work, "program.wasm")).includes("waitKey");
      if (fault === null) {
        check(`${name}: passes, and the names leave the program`, status === 0 && !named, said.trim());
      } else {
        check(`${name}: refused, the program and its loader moved aside`, status === 1 && said.includes(fault) &&
          files.includes("program.unchecked.wasm") && !files.includes("program.wasm") && !files.includes("program.js"), said.trim());
      }
    }
    const unbuilt = runCheck(work, ["main", "menu", "mode <- menu", "waitKey"], PROGRAM.replace("(func $waitKey (drop (global.get $state))", "(func $waitKey"));
    check("a listed function not built to unwind is refused", unbuilt.status === 1 && unbuilt.said.includes("is not built to unwind: waitKey"), unbuilt.said.trim());
    const printed = spawnSync("python3", [CHECK, "--print", ...["program.unchecked.wasm", "program.unchecked.js", "list.txt"].map((name) => path.join(work, name))], { encoding: "utf8" });
    check("--print gives the list the program calls for, the comments and the pointer's caller kept",
      printed.stdout === "# the list\nmain\nmenu\nmode <- menu\nwaitKey\n", printed.stdout + printed.stderr);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

await runChecks("the wait path test", main);
