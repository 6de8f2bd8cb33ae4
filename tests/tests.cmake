# One line per test folder: the folder and the libraries its tests link.
zv_test_folder(platform/engine DEPS zv_engine)
zv_test_folder(platform/system DEPS zv_system)
zv_test_folder(platform/audio DEPS zv_audio)
zv_test_folder(platform/render DEPS zv_render)
zv_test_folder(platform/automation DEPS zv_automation)
zv_test_folder(platform/host DEPS zv_host)
zv_test_folder(platform/physics DEPS zv_physics)
zv_test_folder(platform/ui DEPS zv_ui)
zv_test_folder(platform/render_scene DEPS zv_render)
zv_test_folder(platform/anim DEPS zv_anim)
zv_test_folder(apps/zorvana DEPS zv_test_support zv_render)
add_dependencies(test_apps_zorvana zorvana)
zv_test_folder(apps/zorvana-admin DEPS zv_backend_core)
add_dependencies(test_apps_zorvana_admin zorvana-admin)
zv_test_folder(backend DEPS zv_backend_core)
# The same backend suite once more on PostgreSQL: a server of its own from the system's binaries.
target_sources(test_backend PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/throwaway_postgres.cpp)
gtest_discover_tests(test_backend DISCOVERY_MODE PRE_TEST TEST_PREFIX "postgresql."
  PROPERTIES ENVIRONMENT "ZV_TEST_STORE=postgresql;ZV_ASSETS_DIR=${CMAKE_SOURCE_DIR}/assets")
zv_test_folder(platform/backend DEPS zv_backend_client zv_server)
zv_test_folder(games/kit DEPS zv_game_kit)
zv_test_folder(games/720 DEPS zv_game_720 zv_automation zv_test_support)
add_dependencies(test_games_720 zorvana)
zv_test_folder(games/mergechain DEPS zv_game_mergechain zv_test_support zv_ui)
add_dependencies(test_games_mergechain zorvana)
zv_test_folder(games/roundball DEPS zv_game_roundball zv_test_support zv_render)
target_sources(test_games_roundball PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/e2e/hub_session.cpp)
add_dependencies(test_games_roundball zorvana)
zv_test_folder(games/hexa DEPS zv_game_hexa zv_test_support zv_ui)
target_sources(test_games_hexa PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/e2e/hub_session.cpp)
add_dependencies(test_games_hexa zorvana)
zv_test_folder(games/registry DEPS zv_games)
zv_test_folder(app/unit DEPS zv_app)
zv_test_folder(app/e2e DEPS zv_test_support zv_render)
add_dependencies(test_app_e2e zorvana)
zv_test_folder(platform/http DEPS zv_http)
zv_test_folder(platform/ads DEPS zv_ads)
zv_test_folder(app/contest DEPS zv_app_contest zv_render zv_http zv_test_support)
target_sources(test_app_contest PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/e2e/hub_session.cpp)
add_dependencies(test_app_contest zorvana)
# The direction of includes between the top folders (reads the source tree; links nothing of ours).
zv_test_folder(architecture)
# The game table against the scenes and launch operations the games and the hub register.
zv_test_folder(catalog DEPS zv_catalog zv_games zv_app)
zv_test_folder(platform/faces)
# The network host: in-process servers on loopback, and the zorvana-server executable itself.
zv_test_folder(server DEPS zv_server)
add_dependencies(test_server zorvana-server)
zv_test_folder(games/stack DEPS zv_game_stack zv_test_support zv_ui)
target_sources(test_games_stack PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/e2e/hub_session.cpp)
add_dependencies(test_games_stack zorvana)
zv_test_folder(games/spinbreakout DEPS zv_game_spinbreakout zv_test_support zv_ui)
target_sources(test_games_spinbreakout PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/e2e/hub_session.cpp)
add_dependencies(test_games_spinbreakout zorvana)
zv_test_folder(games/blockpuzzle DEPS zv_game_blockpuzzle zv_test_support zv_ui zv_render)
target_sources(test_games_blockpuzzle PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/e2e/hub_session.cpp)
add_dependencies(test_games_blockpuzzle zorvana)
zv_test_folder(games/shootyclocks DEPS zv_game_shootyclocks zv_test_support zv_ui zv_render zv_physics)
target_sources(test_games_shootyclocks PRIVATE ${CMAKE_SOURCE_DIR}/tests/app/e2e/hub_session.cpp)
add_dependencies(test_games_shootyclocks zorvana)
# Two devices (zorvana processes) against one zorvana-server, and the server killed under load.
zv_test_folder(e2e_server DEPS zv_test_support zv_backend_client zv_server)
target_sources(test_e2e_server PRIVATE ${CMAKE_SOURCE_DIR}/tests/server/child_process.cpp
               ${CMAKE_SOURCE_DIR}/tests/server/server_fixture.cpp ${CMAKE_SOURCE_DIR}/tests/app/e2e/hub_session.cpp)
add_dependencies(test_e2e_server zorvana zorvana-server)
# Scores and coins a shared server holds for review: a server on loopback, the operator's side.
# The games' score bounds against the seeded bots of the games' own tests, in the executable.
zv_test_folder(integrity DEPS zv_server zv_test_support)
target_sources(test_integrity PRIVATE ${CMAKE_SOURCE_DIR}/tests/server/server_fixture.cpp
               ${CMAKE_SOURCE_DIR}/tests/server/child_process.cpp ${CMAKE_SOURCE_DIR}/tests/games/stack/tower_bot.cpp
               ${CMAKE_SOURCE_DIR}/tests/games/720/run_bot.cpp ${CMAKE_SOURCE_DIR}/tests/app/e2e/hub_session.cpp
               ${CMAKE_SOURCE_DIR}/tests/e2e_server/server_process.cpp)
add_dependencies(test_integrity zorvana-admin zorvana zorvana-server)
# The operators' web console: its security through the real server (C++), and its pages in a real
# headless chromium driven by node (tests/console/browser; its packages come from scripts/test.sh).
zv_test_folder(console DEPS zv_server)
target_sources(test_console PRIVATE ${CMAKE_SOURCE_DIR}/tests/server/server_fixture.cpp)
include(${CMAKE_SOURCE_DIR}/tests/console/browser/browser_test.cmake)
# Several zorvana-server executables on one throwaway PostgreSQL behind HAProxy (deploy/).
zv_test_folder(cluster DEPS zv_server)
target_sources(test_cluster PRIVATE ${CMAKE_SOURCE_DIR}/tests/server/child_process.cpp ${CMAKE_SOURCE_DIR}/tests/server/server_fixture.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/throwaway_postgres.cpp)
add_dependencies(test_cluster zorvana-server)
# zorvana-admin's export from a SQLite folder and import into PostgreSQL.
target_sources(test_apps_zorvana_admin PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/throwaway_postgres.cpp)
