// System services: what the app asks of the computer it runs on.
//
//   SystemServices  the services of one app run, composed from its options and installed at start;
//                   components reach them through it (system_services.h):
//     Clock           the device clock, virtual in automation
//     Language        the system language (Turkish or English)
//     UrlOpener, ShareSheet, Reachability, CredentialStore, TextResources, Paths, QuitRequest
//   file_io         whole-file reads and crash-safe whole-file writes
//   png_write       the PNG encoder (render::writePng names the same one)
//   settings_json   settings files read within bounds (regular files, size and nesting limits)
//   Clipboard       the desktop clipboard
#pragma once

#include "platform/system/internal/clipboard.h"
#include "platform/system/internal/file_io.h"
#include "platform/system/internal/png_write.h"
#include "platform/system/internal/settings_json.h"
#include "platform/system/internal/system_services.h"
