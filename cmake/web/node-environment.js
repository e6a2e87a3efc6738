// Under node the command-line program sees the host's environment variables, as a native
// program does (YULEFIND_ASSETS, HOME, XDG_DATA_HOME). Runs before main().
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
