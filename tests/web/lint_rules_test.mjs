// The lint's own rule for the page: a module other than bridge.js that puts a name on window is refused, reading is not.
import path from "node:path";
import { fileURLToPath } from "node:url";

import { ESLint } from "eslint";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const RULE = "no-restricted-syntax";

// Each a module's code, and whether it writes to window.
const CASES = [
  ["window.kestrano = {};", true],
  ['window["Module"] = null;', true],
  ["globalThis.run = 1;", true],
  ["self.count += 1;", true],
  ["window.count++;", true],
  ["delete window.Module;", true],
  ["Object.assign(window, { a: 1 });", true],
  ['Object.defineProperty(window, "b", { value: 1 });', true],
  ['Reflect.set(window, "c", 1);', true],
  ['window.addEventListener("keydown", () => window.devicePixelRatio);', false],
  ['export const wide = () => window.matchMedia("(min-width: 40em)").matches;', false],
  ["const own = {}; own.window = 1; Object.assign(own, { window });", false],
];

const eslint = new ESLint({ cwd: ROOT, overrideConfigFile: path.join(ROOT, "tests/web/eslint.config.mjs") });

async function refusals(code, file) {
  const [result] = await eslint.lintText(code, { filePath: path.join(ROOT, file) });
  return result.messages.filter((message) => message.ruleId === RULE).length;
}

let failed = 0;
for (const [code, writes] of CASES) {
  const inModule = await refusals(code, "platform/web/page/some_module.js");
  const inBridge = await refusals(code, "platform/web/page/bridge.js");
  if ((inModule > 0) !== writes || inBridge > 0) {
    failed += 1;
    console.log(`FAILED: ${code}: ${inModule} refusals in a module (${writes ? "some" : "none"} wanted), ${inBridge} in bridge.js`);
  }
}
console.log(failed ? `lint rules: ${failed} of ${CASES.length} cases failed` : "lint rules: all cases pass");
process.exit(failed ? 1 : 0);
