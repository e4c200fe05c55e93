#pragma once
// What "Документ" of each window does once the common checks passed: the
// printed document into the print preview (with the cash receipt order of
// an invoice or a bill), and the posting when the preview closes with Yes.
namespace documents {

// Installs the document hooks of the four windows (once, with the commands).
void installDocumentPrinting();

} // namespace documents
