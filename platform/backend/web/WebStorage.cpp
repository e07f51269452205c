#include "platform/backend/web/WebStorage.h"

#include <emscripten/emscripten.h>

// A named type: EM_JS reads each parameter's name as its last word.
using skyparcel_storage_ready = void (*)();

// clang-format off
EM_JS(void, skyparcel_mount_storage, (const char* folder, skyparcel_storage_ready ready), {
    var path = UTF8ToString(folder);
    var done = function() { wasmTable.get(ready)(); };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        console.warn('skyparcel: no lasting storage for ' + path + ': ' + error);
        done();
        return;
    }
    FS.syncfs(true, function(error) {
        if (error) console.warn('skyparcel: stored data could not be read back: ' + error);
        done();
    });
});

// On leaving: save() writes the files; the ordinary background sync would need several callbacks,
// which a page being unloaded no longer runs. So the folder's files are put into the store at
// once, in one transaction begun and committed inside the event, which the browser completes
// after the page is gone.
EM_JS(void, skyparcel_persist_on_leave, (const char* folder, skyparcel_storage_ready save), {
    var path = UTF8ToString(folder);
    var persistNow = function() {
        var db = IDBFS.dbs[path];
        if (!db) return;  // never opened: nothing was read back, so nothing was written either
        try {
            var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            var put = function(entryPath) {
                IDBFS.loadLocalEntry(entryPath, function(error, entry) {
                    if (!error) IDBFS.storeRemoteEntry(store, entryPath, entry, function() {});
                });
            };
            put(path);
            FS.readdir(path).forEach(function(name) {
                if (name === '.' || name === '..') return;
                var entryPath = path + '/' + name;
                if (FS.isFile(FS.stat(entryPath).mode)) put(entryPath);
            });
            // Sent for committing now: left to finish on its own, a closing page aborts it.
            if (transaction.commit) transaction.commit();
        } catch (error) {
            console.warn('skyparcel: saving on leaving failed: ' + error);
        }
    };
    var leave = function() {
        // The save must not start the background sync: its first step holds the store in a
        // transaction whose end needs a callback the closing page never runs, and the one here
        // would wait behind it for good. So it is marked as running while this one does its work.
        var sync = Module.skyparcelStorageSync || (Module.skyparcelStorageSync = {running: false, again: false});
        var wasRunning = sync.running;
        sync.running = true;
        try {
            wasmTable.get(save)();
            persistNow();
        } finally {
            if (!wasRunning) {
                sync.running = false;
                sync.again = false;
            }
        }
    };
    window.addEventListener('pagehide', leave);
    document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') leave();
    });
});
// clang-format on

namespace engine {

void WebStorage::Mount(const std::string& folder, void (*ready)()) {
    skyparcel_mount_storage(folder.c_str(), ready);
}

void WebStorage::SaveOnLeave(const std::string& folder, void (*save)()) {
    skyparcel_persist_on_leave(folder.c_str(), save);
}

}  // namespace engine
