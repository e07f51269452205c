#include "platform/backend/web/WebStorage.h"

#include <emscripten/emscripten.h>

// A named type: EM_JS reads each parameter's name as its last word.
using skyparcel_storage_ready = void (*)();

// clang-format off
EM_JS(void, skyparcel_mount_storage, (const char* folder, skyparcel_storage_ready ready, int waitMs), {
    var path = UTF8ToString(folder);
    // What became of the storage, for the preference store to tell the player: "ok", "none" (no
    // IndexedDB at all), "failed" (it would not open), "full" (no room even to open it) or
    // "timeout" (it never answered). Anything but "ok" means the game plays with saving off.
    var storage = Module.skyparcelStorage = {state: 'pending', path: path};
    var finished = false;
    var done = function(state, why) {
        if (finished) return;  // an answer after the wait is over changes nothing any more
        finished = true;
        storage.state = state;
        if (state !== 'ok') console.warn('skyparcel: no lasting storage for ' + path + ' (' + state + '): ' + why);
        wasmTable.get(ready)();
    };
    var failed = function(error) {
        var full = error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error.message || error)));
        done(full ? 'full' : 'failed', (error && (error.name || '')) + ' ' + (error && (error.message || error)));
    };
    try {
        FS.mkdirTree(path);
    } catch (error) {
        // Already there: the folder is all the game needs, lasting or not.
    }
    var database = null;
    try {
        database = typeof indexedDB !== 'undefined' ? indexedDB : (typeof window === 'object' ? window.indexedDB : null);
    } catch (error) {
        database = null;  // some browsers throw on merely looking, in a private window
    }
    if (!database) {
        done('none', 'this browser has no IndexedDB');
        return;
    }
    try {
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        failed(error);
        return;
    }
    // A storage that never answers (a stuck open, a browser's broken profile) must not keep the
    // game on "loading" for ever.
    setTimeout(function() { done('timeout', 'no answer in ' + waitMs + ' ms'); }, waitMs);
    try {
        FS.syncfs(true, function(error) {
            if (error) failed(error); else done('ok', '');
        });
    } catch (error) {
        failed(error);
    }
});

// On leaving: save() writes the files; the ordinary background sync would need several callbacks,
// which a page being unloaded no longer runs. So the folder's files are put into the store at
// once, in one transaction begun and committed inside the event, which the browser completes
// after the page is gone.
EM_JS(void, skyparcel_persist_on_leave, (const char* folder, skyparcel_storage_ready save), {
    var path = UTF8ToString(folder);
    var persistNow = function() {
        var db = IDBFS.dbs[path];
        // Never opened, or given up on: nothing was read back, so nothing is written either.
        if (!db || !Module.skyparcelStorage || Module.skyparcelStorage.state !== 'ok') return;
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
    skyparcel_mount_storage(folder.c_str(), ready, kWaitMilliseconds);
}

void WebStorage::SaveOnLeave(const std::string& folder, void (*save)()) {
    skyparcel_persist_on_leave(folder.c_str(), save);
}

}  // namespace engine
