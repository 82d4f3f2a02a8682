// The page's save folder in the browser's persistent storage (IndexedDB, through the compiler's
// file system). The folder is read in before the game's main runs; a browser that refuses its
// storage, or gives no answer within five seconds, leaves it in memory, and the game plays on.

Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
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

// Copies what changed in the save folder into the browser's storage. One copy runs at a time; a
// request during one runs after it.
Module.keepSave = function () {
    if (Module.saveStorage !== 'ready') return;
    if (Module.saveKeeping) {
        Module.saveKeepAgain = true;
        return;
    }
    Module.saveKeeping = true;
    FS.syncfs(false, function (error) {
        Module.saveKeeping = false;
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
