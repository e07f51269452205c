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
// clang-format on

namespace engine {

void WebStorage::Mount(const std::string& folder, void (*ready)()) {
    skyparcel_mount_storage(folder.c_str(), ready);
}

}  // namespace engine
