#pragma once

namespace vantor {

// A run reads its scene into a few large buffers (the file's text, the parser's indexes), lets
// them go, and then makes thousands of small objects. First touches of fresh pages are what that
// costs most (a page fault each, several microseconds in a virtual machine). Called before
// anything is read, this keeps large blocks in the heap, so the pages the text and the parser
// touched are handed out again to the objects, and backs the heap's first stretch with huge
// pages where the system offers them on request, so that stretch faults once per 2 MB.
void tuneHeapForStartUp();

}  // namespace vantor
