# The console in a real browser: Debian's chromium, headless, driven by puppeteer-core from node.
# The node packages are installed by scripts/test.sh (npm ci, pinned by package-lock.json); no
# browser is ever downloaded. Without node, chromium or the packages the test reports a skip.
find_program(ZV_NODE node)
find_program(ZV_CHROMIUM NAMES chromium chromium-browser)
add_test(NAME console_browser
         COMMAND "${CMAKE_COMMAND}" -E env "CHROMIUM=${ZV_CHROMIUM}"
                 "${ZV_NODE}" "${CMAKE_SOURCE_DIR}/tests/console/browser/console.test.js"
                 --server $<TARGET_FILE:zorvana-server> --admin $<TARGET_FILE:zorvana-admin>
                 --screenshots "${CMAKE_BINARY_DIR}/console-screenshots")
set_tests_properties(console_browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
add_dependencies(test_console zorvana-server zorvana-admin)
