# One line per test folder: the folder and the libraries its tests link.
zv_test_folder(platform/engine DEPS zv_engine)
