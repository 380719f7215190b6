#include "platform/web.h"

#include "platform/audio.h"
#include "platform/runtime.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's own code below is JavaScript inside macros: the C++ formatter would
// break its arrow functions ("=>" becomes "= >"), so it stays as written.
// clang-format off
// Mounts the browser's database-backed file system on the folder and fills it
// from the database. Resolves either way: with no storage (a private window) the
// game plays on with a folder that lasts the visit.
EM_ASYNC_JS(int, cricketMountPersistentStorage, (const char* folder), {
    const path = UTF8ToString(folder);
    // Opened while the offline worker installs or looks for a new build, the
    // browser's database held that work up for the rest of the visit (seen in
    // Chromium): the page says when the worker is done, or at most a few seconds on.
    if (Module.offlineChecked) {
        await Promise.race([Module.offlineChecked, new Promise(resolve => setTimeout(resolve, 4000))]);
    }
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (error) {
        console.log("cricket: no persistent storage at " + path + ": " + error);
        return 0;
    }
    return await new Promise(resolve => FS.syncfs(true, error => {
        if (error) {
            console.log("cricket: persistent storage did not load: " + error);
        }
        resolve(error ? 0 : 1);
    }));
});

// The page counts the syncs asked for and those settled, so a check (or a page
// about to close) can tell when everything written so far has reached the storage.
EM_JS(void, cricketPersistStorage, (), {
    Module.persistRequested = (Module.persistRequested || 0) + 1;
    FS.syncfs(false, error => {
        if (error) {
            console.log("cricket: saving to persistent storage failed: " + error);
        } else {
            Module.savedToStorage = (Module.savedToStorage || 0) + 1;
        }
        Module.persistSettled = (Module.persistSettled || 0) + 1;
    });
});

EM_JS(void, cricketRefuseOnPage, (const char* text), {
    const words = UTF8ToString(text);
    if (Module.refused) {
        Module.refused(words);
    } else {
        console.log("cricket: " + words);
    }
});

EM_JS(void, cricketNoticeOnPage, (const char* text), {
    const words = UTF8ToString(text);
    if (Module.notice) {
        Module.notice(words);
    } else {
        console.log("cricket: " + words);
    }
});

EM_JS(void, cricketSceneShown, (const char* name), {
    if (Module.sceneShown) {
        Module.sceneShown(UTF8ToString(name));
    }
});

EM_JS(void, cricketBuzz, (int milliseconds), {
    if (Module.buzz) {
        Module.buzz(milliseconds);
    }
});

EM_JS(double, cricketDevicePixelRatio, (), { return window.devicePixelRatio || 1; });

EM_JS(int, cricketPlayerHasTouched, (), {
    if (navigator.userActivation) {
        return navigator.userActivation.hasBeenActive ? 1 : 0;
    }
    return Module.playerHasTouched ? 1 : 0;
});

EM_JS(int, cricketSoundRunning, (), {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    return !context || context.state === "running" ? 1 : 0;
});

EM_ASYNC_JS(void, cricketWaitForDisplayFrame, (), {
    await new Promise(resolve => requestAnimationFrame(() => resolve()));
});

EM_JS(void, cricketFrameShown, (), {
    Module.cricketFrames = (Module.cricketFrames || 0) + 1;
    if (Module.cricketFrames === 1) {
        Module.firstFrameAt = performance.now();
        if (Module.firstFrameShown) {
            Module.firstFrameShown();
        }
    }
});

EM_JS(int, cricketShareFile, (const char* name, const unsigned char* bytes, int size, const char* type), {
    const file = new File([HEAPU8.slice(bytes, bytes + size)], UTF8ToString(name), { type: UTF8ToString(type) });
    Module.handedFiles = (Module.handedFiles || 0) + 1;
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file] }).catch(function () {});
        return 1;
    }
    const url = URL.createObjectURL(file);
    const link = document.createElement("a");
    link.href = url;
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 30000);
    return 2;
});
// clang-format on
#endif

namespace platform::web {

Handed shareFile([[maybe_unused]] const std::string& name,
                 [[maybe_unused]] const std::vector<std::uint8_t>& bytes,
                 [[maybe_unused]] const std::string& type) {
#ifdef __EMSCRIPTEN__
    const int handed =
        cricketShareFile(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), type.c_str());
    return handed == 1 ? Handed::Shared : handed == 2 ? Handed::Downloaded : Handed::Nothing;
#else
    return Handed::Nothing;
#endif
}

bool isBrowser() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void refuseOnPage([[maybe_unused]] const std::string& text) {
#ifdef __EMSCRIPTEN__
    cricketRefuseOnPage(text.c_str());
#endif
}

void noticeOnPage([[maybe_unused]] const std::string& text) {
#ifdef __EMSCRIPTEN__
    cricketNoticeOnPage(text.c_str());
#endif
}

void openPersistentStorage([[maybe_unused]] const std::string& directory) {
#ifdef __EMSCRIPTEN__
    static bool opened = false;
    if (!opened && !directory.empty()) {
        opened = true;
        cricketMountPersistentStorage(directory.c_str());
    }
#endif
}

void persistStorage() {
#ifdef __EMSCRIPTEN__
    cricketPersistStorage();
#endif
}

void sceneShown([[maybe_unused]] const std::string& name) {
#ifdef __EMSCRIPTEN__
    cricketSceneShown(name.c_str());
#endif
}

void buzz(Runtime& runtime, [[maybe_unused]] int milliseconds) {
    if (runtime.audio().muted()) {
        return;
    }
#ifdef __EMSCRIPTEN__
    cricketBuzz(milliseconds);
#endif
}

float cssPixelScale() {
#ifdef __EMSCRIPTEN__
    const double ratio = cricketDevicePixelRatio();
    return ratio > 1.0 ? static_cast<float>(1.0 / ratio) : 1.0f;
#else
    return 1.0f;
#endif
}

bool playerHasTouched() {
#ifdef __EMSCRIPTEN__
    return cricketPlayerHasTouched() != 0;
#else
    return true;
#endif
}

bool soundRunning() {
#ifdef __EMSCRIPTEN__
    return cricketSoundRunning() != 0;
#else
    return true;
#endif
}

bool waitForDisplayFrame() {
#ifdef __EMSCRIPTEN__
    cricketWaitForDisplayFrame();
    return true;
#else
    return false;
#endif
}

void frameShown() {
#ifdef __EMSCRIPTEN__
    cricketFrameShown();
#endif
}

}  // namespace platform::web
