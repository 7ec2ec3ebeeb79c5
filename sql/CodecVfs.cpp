#include "sql/CodecVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace sql::codec {
namespace {

constexpr char kVfsName[] = "lobby-aes128";

// What a database file and its journal share.
struct KeyState {
    std::optional<FileKey> key;  // none: a plain file
    std::uint32_t pageSize = 0;  // learnt from the file or from the first page-1 write; 0 unknown
    // Whether the key opens the file (-1 not known yet). A journal is never played back under a
    // key that does not fit: its checksums would fail and SQLite would discard it as finished.
    int fits = -1;
};

thread_local std::optional<FileKey> pendingKey;

// Main database name (the pointer SQLite passed to xOpen) → its key, for the journal's open.
std::mutex registryMutex;
std::map<const char*, std::shared_ptr<KeyState>>& Registry() {
    static auto* registry = new std::map<const char*, std::shared_ptr<KeyState>>;
    return *registry;
}

enum class Kind { Plain, MainDb, Journal };

struct CodecFile {
    sqlite3_file base;
    sqlite3_file* real;
    Kind kind;
    const char* registeredName;
    std::shared_ptr<KeyState>* state;  // heap; null for files other than databases and their journals
    // Where the journal stands in a record: page number (4 bytes), page image, checksum (4 bytes).
    enum class Step { Other, AfterPageNumber, AfterImage } step;
    sqlite3_int64 expectOffset;  // where the image or the checksum of the current record starts
    std::uint32_t pageNumber;
};

CodecFile* Self(sqlite3_file* f) { return reinterpret_cast<CodecFile*>(f); }
KeyState& State(CodecFile* f) { return **f->state; }
const FileKey& Key(CodecFile* f) { return *State(f).key; }

std::uint32_t BigEndian32(const void* p) {
    auto b = static_cast<const std::uint8_t*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// ---- main database: page-wise transform -------------------------------------------------

// Learns the page size of a non-empty file from its first stored bytes; 0 when the key does not fit.
std::uint32_t PageSize(CodecFile* f) {
    KeyState& st = State(f);
    if (st.pageSize) return st.pageSize;
    std::uint8_t head[32];
    int rc = f->real->pMethods->xRead(f->real, head, sizeof head, 0);
    if (rc != SQLITE_OK) {
        // An empty file is decided by the caller; a few stray bytes are no database under any key.
        if (rc == SQLITE_IOERR_SHORT_READ && std::any_of(head, head + sizeof head, [](std::uint8_t b) { return b; }))
            st.fits = 0;
        return 0;
    }
    st.pageSize = EncryptedPageSize(*st.key, head);
    st.fits = st.pageSize != 0;
    return st.pageSize;
}

// Reads plaintext page `page` (from 1) into out; SQLITE_IOERR_SHORT_READ with zeros past the end.
int ReadPlainPage(CodecFile* f, std::uint32_t page, std::uint32_t size, std::uint8_t* out) {
    int rc = f->real->pMethods->xRead(f->real, out, int(size), sqlite3_int64(page - 1) * size);
    if (rc == SQLITE_IOERR_SHORT_READ) {
        std::memset(out, 0, size);  // a partial page cannot be decrypted; treat it as absent
        return rc;
    }
    if (rc != SQLITE_OK) return rc;
    KeyState& st = State(f);
    if (page == 1) {
        if (!DecryptPage1(*st.key, out, out, size)) std::memset(out, 0, size);  // wrong key: not a database
    } else {
        DecryptPage(*st.key, page, out, out, size);
    }
    return SQLITE_OK;
}

// A plain file fits when it is empty or starts with the database header.
int PlainRead(CodecFile* f, void* buf, int amount, sqlite3_int64 offset) {
    int rc = f->real->pMethods->xRead(f->real, buf, amount, offset);
    if (offset == 0 && amount >= 16 && (rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ)) {
        auto p = static_cast<const std::uint8_t*>(buf);
        bool empty = rc == SQLITE_IOERR_SHORT_READ && std::all_of(p, p + amount, [](std::uint8_t b) { return b == 0; });
        State(f).fits = empty || std::memcmp(p, "SQLite format 3", 16) == 0;
    }
    return rc;
}

int MainRead(CodecFile* f, void* buf, int amount, sqlite3_int64 offset) {
    if (!State(f).key) return PlainRead(f, buf, amount, offset);
    std::uint32_t size = PageSize(f);
    if (size == 0) {
        sqlite3_int64 fileSize = 0;
        int rc = f->real->pMethods->xFileSize(f->real, &fileSize);
        if (rc != SQLITE_OK) return rc;
        if (fileSize == 0) State(f).fits = 1;
        std::memset(buf, 0, size_t(amount));
        return offset + amount > fileSize ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
    }
    std::vector<std::uint8_t> page(size);
    auto out = static_cast<std::uint8_t*>(buf);
    int result = SQLITE_OK;
    sqlite3_int64 end = offset + amount;
    for (sqlite3_int64 pos = offset; pos < end;) {
        auto index = std::uint32_t(pos / size);
        sqlite3_int64 pageStart = sqlite3_int64(index) * size;
        int rc = ReadPlainPage(f, index + 1, size, page.data());
        if (rc == SQLITE_IOERR_SHORT_READ) result = rc;
        else if (rc != SQLITE_OK) return rc;
        sqlite3_int64 chunk = std::min(end, pageStart + size) - pos;
        std::memcpy(out + (pos - offset), page.data() + (pos - pageStart), size_t(chunk));
        pos += chunk;
    }
    return result;
}

int MainWrite(CodecFile* f, const void* buf, int amount, sqlite3_int64 offset) {
    KeyState& st = State(f);
    if (!st.key) return f->real->pMethods->xWrite(f->real, buf, amount, offset);
    auto in = static_cast<const std::uint8_t*>(buf);
    if (offset == 0 && amount >= 100 && HeaderPageSize(in)) st.pageSize = HeaderPageSize(in);
    std::uint32_t size = PageSize(f);
    if (size == 0) return SQLITE_IOERR_WRITE;  // a stored file the key does not open
    std::vector<std::uint8_t> page(size);
    sqlite3_int64 end = offset + amount;
    for (sqlite3_int64 pos = offset; pos < end;) {
        auto index = std::uint32_t(pos / size);
        sqlite3_int64 pageStart = sqlite3_int64(index) * size;
        sqlite3_int64 chunk = std::min(end, pageStart + size) - pos;
        if (chunk != size) {
            int rc = ReadPlainPage(f, index + 1, size, page.data());
            if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
        }
        std::memcpy(page.data() + (pos - pageStart), in + (pos - offset), size_t(chunk));
        EncryptPage(*st.key, index + 1, page.data(), page.data(), size);
        int rc = f->real->pMethods->xWrite(f->real, page.data(), int(size), pageStart);
        if (rc != SQLITE_OK) return rc;
        pos += chunk;
    }
    return SQLITE_OK;
}

// ---- rollback journal: page images after their page number ------------------------------

constexpr std::uint8_t kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// Follows the record pattern of the journal; true when this access is a record's page image.
bool TrackJournal(CodecFile* f, const void* buf, int amount, sqlite3_int64 offset) {
    if (amount == 4) {
        if (f->step == CodecFile::Step::AfterImage && offset == f->expectOffset) {
            f->step = CodecFile::Step::Other;  // the record's checksum
        } else {
            f->step = CodecFile::Step::AfterPageNumber;
            f->expectOffset = offset + 4;
            f->pageNumber = BigEndian32(buf);
        }
        return false;
    }
    bool image = f->step == CodecFile::Step::AfterPageNumber && offset == f->expectOffset && amount >= 512 &&
                 amount % 16 == 0 && f->pageNumber != 0 && std::memcmp(buf, kJournalMagic, 8) != 0;
    f->step = image ? CodecFile::Step::AfterImage : CodecFile::Step::Other;
    f->expectOffset = offset + amount;
    return image;
}

int JournalRead(CodecFile* f, void* buf, int amount, sqlite3_int64 offset) {
    if (State(f).fits == 0) return SQLITE_IOERR_READ;  // keep the journal for a connection that can use it
    int rc = f->real->pMethods->xRead(f->real, buf, amount, offset);
    if (rc != SQLITE_OK) {
        f->step = CodecFile::Step::Other;
        return rc;
    }
    if (TrackJournal(f, buf, amount, offset) && State(f).key) {
        auto p = static_cast<std::uint8_t*>(buf);
        DecryptPage(Key(f), f->pageNumber, p, p, size_t(amount));
    }
    return rc;
}

int JournalWrite(CodecFile* f, const void* buf, int amount, sqlite3_int64 offset) {
    if (!TrackJournal(f, buf, amount, offset) || !State(f).key)
        return f->real->pMethods->xWrite(f->real, buf, amount, offset);
    std::vector<std::uint8_t> copy(static_cast<std::size_t>(amount));
    EncryptPage(Key(f), f->pageNumber, static_cast<const std::uint8_t*>(buf), copy.data(), copy.size());
    return f->real->pMethods->xWrite(f->real, copy.data(), amount, offset);
}

// ---- io methods ---------------------------------------------------------------------------

int xClose(sqlite3_file* file) {
    CodecFile* f = Self(file);
    int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    if (f->registeredName) {
        std::lock_guard lock(registryMutex);
        Registry().erase(f->registeredName);
    }
    delete f->state;
    f->state = nullptr;
    return rc;
}
int xRead(sqlite3_file* file, void* buf, int amount, sqlite3_int64 offset) {
    CodecFile* f = Self(file);
    if (f->kind == Kind::MainDb) return MainRead(f, buf, amount, offset);
    if (f->kind == Kind::Journal) return JournalRead(f, buf, amount, offset);
    return f->real->pMethods->xRead(f->real, buf, amount, offset);
}
int xWrite(sqlite3_file* file, const void* buf, int amount, sqlite3_int64 offset) {
    CodecFile* f = Self(file);
    if (f->kind == Kind::MainDb) return MainWrite(f, buf, amount, offset);
    if (f->kind == Kind::Journal) return JournalWrite(f, buf, amount, offset);
    return f->real->pMethods->xWrite(f->real, buf, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return Self(f)->real->pMethods->xTruncate(Self(f)->real, size); }
int xSync(sqlite3_file* f, int flags) { return Self(f)->real->pMethods->xSync(Self(f)->real, flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return Self(f)->real->pMethods->xFileSize(Self(f)->real, size); }
int xLock(sqlite3_file* f, int level) { return Self(f)->real->pMethods->xLock(Self(f)->real, level); }
int xUnlock(sqlite3_file* f, int level) { return Self(f)->real->pMethods->xUnlock(Self(f)->real, level); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return Self(f)->real->pMethods->xCheckReservedLock(Self(f)->real, out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return Self(f)->real->pMethods->xFileControl(Self(f)->real, op, arg);
}
int xSectorSize(sqlite3_file* f) { return Self(f)->real->pMethods->xSectorSize(Self(f)->real); }
int xDeviceCharacteristics(sqlite3_file* f) {
    return Self(f)->real->pMethods->xDeviceCharacteristics(Self(f)->real);
}

// Version 1: no shared memory (so no WAL) and no memory mapping (every page goes through xRead).
const sqlite3_io_methods kMethods = {
    1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
    xFileControl, xSectorSize, xDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

std::shared_ptr<KeyState> JournalKey(const char* journalName) {
    const char* db = sqlite3_filename_database(journalName);
    std::lock_guard lock(registryMutex);
    auto it = Registry().find(db);
    return it == Registry().end() ? nullptr : it->second;
}

int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = Self(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->kind = Kind::Plain;
    f->registeredName = nullptr;
    f->state = nullptr;
    f->step = CodecFile::Step::Other;
    f->expectOffset = -1;
    f->pageNumber = 0;

    std::shared_ptr<KeyState> state;
    if ((flags & SQLITE_OPEN_MAIN_DB) && name) {
        state = std::make_shared<KeyState>();
        state->key = pendingKey;
        f->kind = Kind::MainDb;
    } else if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && name) {
        state = JournalKey(name);
        if (state) f->kind = Kind::Journal;
    }

    sqlite3_vfs* orig = static_cast<sqlite3_vfs*>(vfs->pAppData);
    int rc = orig->xOpen(orig, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (f->real->pMethods) f->real->pMethods->xClose(f->real);
        return rc;
    }
    if (state) f->state = new std::shared_ptr<KeyState>(std::move(state));
    if (f->kind == Kind::MainDb) {
        std::lock_guard lock(registryMutex);
        Registry()[name] = *f->state;
        f->registeredName = name;
    }
    f->base.pMethods = &kMethods;
    return SQLITE_OK;
}

sqlite3_vfs* O(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
int xDelete(sqlite3_vfs* v, const char* n, int sync) { return O(v)->xDelete(O(v), n, sync); }
int xAccess(sqlite3_vfs* v, const char* n, int flags, int* out) { return O(v)->xAccess(O(v), n, flags, out); }
int xFullPathname(sqlite3_vfs* v, const char* n, int size, char* out) {
    return O(v)->xFullPathname(O(v), n, size, out);
}
void* xDlOpen(sqlite3_vfs* v, const char* n) { return O(v)->xDlOpen(O(v), n); }
void xDlError(sqlite3_vfs* v, int size, char* out) { O(v)->xDlError(O(v), size, out); }
void (*xDlSym(sqlite3_vfs* v, void* h, const char* s))(void) { return O(v)->xDlSym(O(v), h, s); }
void xDlClose(sqlite3_vfs* v, void* h) { O(v)->xDlClose(O(v), h); }
int xRandomness(sqlite3_vfs* v, int size, char* out) { return O(v)->xRandomness(O(v), size, out); }
int xSleep(sqlite3_vfs* v, int us) { return O(v)->xSleep(O(v), us); }
int xCurrentTime(sqlite3_vfs* v, double* out) { return O(v)->xCurrentTime(O(v), out); }
int xGetLastError(sqlite3_vfs* v, int size, char* out) { return O(v)->xGetLastError(O(v), size, out); }
int xCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* out) { return O(v)->xCurrentTimeInt64(O(v), out); }

sqlite3_vfs* Register() {
    sqlite3_initialize();
    sqlite3_vfs* orig = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs vfs = {};
    vfs.iVersion = 2;
    vfs.szOsFile = int(sizeof(CodecFile)) + orig->szOsFile;
    vfs.mxPathname = orig->mxPathname;
    vfs.zName = kVfsName;
    vfs.pAppData = orig;
    vfs.xOpen = xOpen;
    vfs.xDelete = xDelete;
    vfs.xAccess = xAccess;
    vfs.xFullPathname = xFullPathname;
    vfs.xDlOpen = xDlOpen;
    vfs.xDlError = xDlError;
    vfs.xDlSym = xDlSym;
    vfs.xDlClose = xDlClose;
    vfs.xRandomness = xRandomness;
    vfs.xSleep = xSleep;
    vfs.xCurrentTime = xCurrentTime;
    vfs.xGetLastError = xGetLastError;
    vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    sqlite3_vfs_register(&vfs, 0);
    return &vfs;
}

}  // namespace

const char* VfsName() {
    static sqlite3_vfs* vfs = Register();
    return vfs->zName;
}

PendingKey::PendingKey(const std::optional<FileKey>& key) { pendingKey = key; }
PendingKey::~PendingKey() { pendingKey.reset(); }

}  // namespace sql::codec
