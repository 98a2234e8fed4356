// The JavaScript lint of `make web-test`: the page's modules in the browser, the service worker, these browser tests in Node,
// and the page's one script as it is shipped, bundled and minified.
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    files: ["platform/web/page/**/*.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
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
