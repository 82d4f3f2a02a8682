// The page's save folder in the browser's persistent storage (IndexedDB, through the compiler's
// file system). The folder is read in before the game's main runs; a browser that refuses its
// storage, or gives no answer within five seconds, leaves it in memory, and the game plays on.
// The file system tells when anything in it is written, so a copy runs only after a change.

Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
    // Every call of the file system that changes a file or a folder marks the save as changed,
    // wherever the file is: a change outside the save folder costs one copy too many, no more.
    Module.saveChanged = true;
    ['write', 'truncate', 'ftruncate', 'allocate', 'msync', 'mknod', 'symlink', 'rename', 'unlink',
     'rmdir', 'chmod', 'lchmod', 'fchmod', 'utime'].forEach(function (name) {
        var call = FS[name];
        if (typeof call !== 'function') return;
        FS[name] = function () {
            Module.saveChanged = true;
            return call.apply(this, arguments);
        };
    });
    var folder = '/save';
    ENV.XDG_DATA_HOME = folder;
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    Module.saveStorage = 'loading';
    addRunDependency('save storage');
    var settled = false;
    var settle = function (state, problem) {
        if (settled) return;
        settled = true;
        Module.saveStorage = state;
        if (problem) err('The browser refuses to keep the save: ' + problem);
        removeRunDependency('save storage');
    };
    setTimeout(function () { settle('refused', 'its storage gave no answer'); }, 5000);
    try {
        FS.syncfs(true, function (error) { settle(error ? 'refused' : 'ready', error); });
    } catch (error) {
        settle('refused', error);
    }
    // Asks the browser not to clear the save when space runs short; it may say no.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
});

// Copies what changed in the save folder into the browser's storage, when anything was written
// since the last copy began. One copy runs at a time; a request during one runs after it. A copy
// that fails leaves the save marked as changed, so the next request tries again.
Module.keepSave = function () {
    if (Module.saveStorage !== 'ready' || !Module.saveChanged) return;
    if (Module.saveKeeping) {
        Module.saveKeepAgain = true;
        return;
    }
    Module.saveKeeping = true;
    Module.saveChanged = false;
    FS.syncfs(false, function (error) {
        Module.saveKeeping = false;
        if (error) Module.saveChanged = true;
        if (error && !Module.saveFailureLogged) {
            Module.saveFailureLogged = true;
            err('The browser would not keep the save: ' + error);
        }
        if (Module.saveKeepAgain) {
            Module.saveKeepAgain = false;
            Module.keepSave();
        }
    });
};
