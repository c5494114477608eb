// In a browser the files live in memory; the page keeps the settings folder in
// the browser's own storage (IndexedDB). After a file is safely in place it is
// handed on whole, in one storage transaction, so a closed tab keeps either
// the old settings or the new ones. Elsewhere these do nothing.
#pragma once

namespace engine {

/// Asks the page to copy the in-memory files to the browser's storage.
void persistToBrowserStorage();

}  // namespace engine
