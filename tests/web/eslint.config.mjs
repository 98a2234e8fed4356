// The JavaScript lint of `make web-test`: the page's modules in the browser, the service worker, these browser tests in Node,
// and the page's one script as it is shipped, bundled and minified.
import js from "@eslint/js";
import globals from "globals";

// The page's global objects, under every name a module could reach them by.
const GLOBAL_OBJECTS = "/^(window|globalThis|self)$/";
const ONLY_THE_BRIDGE = "only bridge.js puts names on window (the one place the page and the program meet)";

// Writing a name on the global object, in each way a module could: an assignment, ++ or --, delete, and
// Object.assign, Object.defineProperty or Reflect.set over it.
const WINDOW_WRITES = [
  `AssignmentExpression > MemberExpression.left[object.name=${GLOBAL_OBJECTS}]`,
  `UpdateExpression > MemberExpression.argument[object.name=${GLOBAL_OBJECTS}]`,
  `UnaryExpression[operator='delete'] > MemberExpression.argument[object.name=${GLOBAL_OBJECTS}]`,
  `CallExpression[callee.object.name=/^(Object|Reflect)$/][callee.property.name=/^(assign|defineProperty|defineProperties|set)$/] > Identifier.arguments:first-child[name=${GLOBAL_OBJECTS}]`,
].map((selector) => ({ selector, message: ONLY_THE_BRIDGE }));

export default [
  js.configs.recommended,
  {
    files: ["platform/web/page/**/*.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    files: ["platform/web/page/**/*.js"],
    ignores: ["platform/web/page/bridge.js"],
    rules: { "no-restricted-syntax": ["error", ...WINDOW_WRITES] },
  },
  {
    files: ["platform/web/page/service_worker.js"],
    languageOptions: { sourceType: "script", globals: globals.serviceworker },
  },
  {
    files: ["tests/web/**/*.mjs", "tools/*.mjs", "bench/page/*.mjs"],
    // Functions the tests hand to page.evaluate run in the page.
    languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser } },
  },
  {
    rules: {
      "no-unused-vars": ["error", { caughtErrors: "none" }],
      eqeqeq: "error",
      "no-var": "error",
      "prefer-const": "error",
    },
  },
  {
    // The bundle: the recommended rules (names used and never defined, code that cannot run), but the style the
    // minifier writes (empty catch blocks, == where both sides have one type, var, let for a name never reassigned).
    files: ["build-web/page.*.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
    rules: { "no-empty": "off", eqeqeq: "off", "prefer-const": "off", "no-var": "off" },
  },
];
