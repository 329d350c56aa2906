#pragma once

namespace vantor {

// A run reads its scene into a few large buffers (the file's text, the parser's indexes), lets
// them go, and then makes thousands of small objects. The C library hands large blocks straight
// from the kernel and gives them back when freed, so the objects would land on fresh pages, each
// first touch a page fault (several microseconds each in a virtual machine). Called before
// anything is read, this keeps large blocks in the heap, so the pages the file's text and the
// parser have touched are handed out again.
void keepLargeBlocksInTheHeap();

}  // namespace vantor
