#pragma once
/// The native entry hook: the first game code the platform side runs.

class GameApplication;

/// Writes one debug line under the tag "main" to the platform log (standard error) and creates
/// the process's one GameApplication. The object lives until the process ends; a later call
/// (the platform side starting again in the same process) logs again and returns the same
/// object.
GameApplication& yulefind_native_init();
