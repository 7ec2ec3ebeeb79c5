#include "base/threading/MutexProxy.h"

namespace qvbase {

MutexProxy::MutexProxy(const MutexProxy& other) {
    if (!other.record) other.record = new Record;  // count 2: the other handle and this one
    else ++other.record->count;
    record = other.record;
}

MutexProxy::~MutexProxy() {
    if (record && --record->count == 0) delete record;
}

MutexProxy::ScopedLock::ScopedLock(const MutexProxy& proxy) : m(&proxy) {
    if (!m->record) {
        ++m->nesting;
        return;
    }
    m->record->cs.lock();
    if (m->record->count <= 1) {
        // The peer has let go: nobody else can reach the record any more.
        m->record->cs.unlock();
        delete m->record;
        m->record = nullptr;
    }
}

MutexProxy::ScopedLock::~ScopedLock() {
    if (m->nesting > 0)
        --m->nesting;
    else if (m->record)
        m->record->cs.unlock();
}

}  // namespace qvbase
