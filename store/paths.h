#pragma once
// Every file of a firm directory by its role: the working directory with
// vorna.cnf and protokol.txt, DataDir vorna/ and WarehouseDir vorna/vorna/,
// the temporaries each rewrite uses, and the texts written for the operator.
// No other place spells a file name.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace store {

// The names of the files as messages and logs show them.
namespace fileName {
inline const QString config = QStringLiteral("vorna.cnf");
inline const QString sessionMarker = QStringLiteral("pusk");
inline const QString protocol = QStringLiteral("protokol.txt");
inline const QString dataDir = QStringLiteral("vorna");
inline const QString archiveDir = QStringLiteral("arhiw");
inline const QString catalogue = QStringLiteral("towar.vrd");
inline const QString journal = QStringLiteral("naklout.vrd");
inline const QString journalCopy = QStringLiteral("~naklout.vrd");
inline const QString clients = QStringLiteral("klient.vrd");
inline const QString clientDetails = QStringLiteral("firmkl.vrd");
inline const QString bases = QStringLiteral("oplata.vrd");
inline const QString incomingSettlements = QStringLiteral("gashprih.vrd");
inline const QString outgoingSettlements = QStringLiteral("gashrash.vrd");
inline const QString rate = QStringLiteral("kurs.vrd");
inline const QString delay = QStringLiteral("adjustment.vrd");
inline const QString scratch = QStringLiteral("wwod.vrd");
inline const QString editedInvoice = QStringLiteral("wwod1.vrd");
inline const QString journalBackup = QStringLiteral("n.bak");
inline const QString stockBackup = QStringLiteral("s.bak");
inline const QString editRecord = QStringLiteral("izm.vrd");
inline const QString expenses = QStringLiteral("rashod.vrd");
inline const QString printSettings = QStringLiteral("setprn.vrd");
inline const QString paymentOrderSettings = QStringLiteral("plprn.vrd");
inline const QString firmDetails = QStringLiteral("firma.vrd");
inline const QString priceTags = QStringLiteral("cennik.vrd");
inline const QString forwarderReward = QStringLiteral("dorvik.vrd");
// The columns of each supplier's table, as the last import into an incoming invoice read them.
inline const QString tableMappings = QStringLiteral("tablemap.txt");
inline const QString report = QStringLiteral("report.doc");
inline const QString salesReport = QStringLiteral("prodav.doc");
inline const QString taxInvoice = QStringLiteral("scfakt.doc");
inline const QString surplusReport = QStringLiteral("izlish.doc");
inline const QString turnoverReport = QStringLiteral("kruvo.doc");
inline const QString databaseTestLog = QStringLiteral("vorna2000test.dat");
} // namespace fileName

struct Paths {
    QString work;

    QString inWork(QStringView name) const;
    QString inData(QStringView name) const;
    QString inWarehouses(QStringView name) const;

    // Directories.
    QString dataDir() const { return inWork(fileName::dataDir); }
    QString warehouseDir() const { return inData(u"vorna"); }
    QString archiveDir() const { return inWork(fileName::archiveDir); }

    // The working directory.
    QString config() const { return inWork(fileName::config); }
    QString sessionMarker() const { return inWork(fileName::sessionMarker); }
    QString protocol() const { return inWork(fileName::protocol); }
    // Backup archive number (0..30) of the data directory: arhiw/~NN.zip.
    QString archive(int number) const;
    // The batch file of the archive on a diskette, and the end-of-session one
    // whose text names the next archive.
    QString diskArchiveBatch() const { return inWork(u"Создать архив на диске A.bat"); }
    QString endBatch() const { return inWork(u"vrlend.bat"); }
    QString archiver() const { return inWork(u"RAR.EXE"); }

    // DataDir: the data files.
    QString catalogue() const { return inData(fileName::catalogue); }
    QString journal() const { return inData(fileName::journal); }
    QString clients() const { return inData(fileName::clients); }
    QString clientDetails() const { return inData(fileName::clientDetails); }
    // The database test's temporary when it mends the client details.
    QString clientDetailsTemporary() const { return inData(u"firmkl.1"); }
    QString bases() const { return inData(fileName::bases); }
    QString incomingSettlements() const { return inData(fileName::incomingSettlements); }
    QString outgoingSettlements() const { return inData(fileName::outgoingSettlements); }
    QString rate() const { return inData(fileName::rate); }
    QString delay() const { return inData(fileName::delay); }
    QString editedInvoice() const { return inData(fileName::editedInvoice); }
    QString journalBackup() const { return inData(fileName::journalBackup); }
    QString stockBackup() const { return inData(fileName::stockBackup); }
    QString stockBackupTemporary() const { return inData(u"s.bak.new"); }
    // vorna/izm.vrd: what an open edit of a posted invoice took out of its
    // file (store/sessionfiles.h).
    QString editRecord() const { return inData(fileName::editRecord); }
    QString expenses() const { return inData(fileName::expenses); }
    QString printSettings() const { return inData(fileName::printSettings); }
    QString paymentOrderSettings() const { return inData(fileName::paymentOrderSettings); }
    QString firmDetails() const { return inData(fileName::firmDetails); }
    QString priceTags() const { return inData(fileName::priceTags); }
    QString forwarderReward() const { return inData(fileName::forwarderReward); }
    QString tableMappings() const { return inData(fileName::tableMappings); }
    // WarehouseDir: one stock file per warehouse, "<name>.<n>".
    QString stockFile(QStringView name) const { return inWarehouses(name); }

    // The temporaries of the rewrites.
    // vorna/~<stock file> and vorna/~naklout.vrd: the copies of every stock
    // file and the journal (start-up, optimizer); archived lines wait there.
    QString stockCopy(QStringView stockFileName) const;
    QString journalCopy() const { return inData(fileName::journalCopy); }
    // vorna/vrd.tmp: a stock file or the journal.
    QString dataTemporary() const { return inData(u"vrd.tmp"); }
    // vrl.tmp: the current warehouse's stock file after a posting.
    QString postingTemporary() const { return inWork(u"vrl.tmp"); }
    // 1: the catalogue, the client directory, client details, a stock file.
    QString workTemporary() const { return inWork(u"1"); }
    // 2: the lots of an incoming invoice taken out for editing.
    QString editedLots() const { return inWork(u"2"); }
    // tmp.tmp: the incoming settlements.
    QString settlementTemporary() const { return inWork(u"tmp.tmp"); }
    // vorna/naklout, vorna/klient, vorna/oplata, vorna/towar.
    QString journalTemporary() const { return inData(u"naklout"); }
    QString clientsTemporary() const { return inData(u"klient"); }
    QString basesTemporary() const { return inData(u"oplata"); }
    QString catalogueTemporary() const { return inData(u"towar"); }
    // vorna/wwod.vrd: a stock file or the journal in the journal browser.
    QString scratch() const { return inData(fileName::scratch); }
    // vorna/gash: the settlement logs when they are compacted.
    QString settlementsCompaction() const { return inData(u"gash"); }
    // wwod: the surplus lots of a stock count.
    QString surplusLots() const { return inWork(u"wwod"); }
    // A change of several files (store/changeset.h): its commit record, the
    // record's temporary, and the firm's write lock. The change's own
    // temporaries are "<file name>.<step>.chg" beside their targets.
    QString changeRecord() const { return inWork(u"vorna.commit"); }
    QString changeRecordTemporary() const { return inWork(u"vorna.commit.new"); }
    QString writeLock() const { return inWork(u".vorna-write.lock"); }
    // The work files that the end of a session deletes: temp, 1, 2, sb and
    // vorna/wwod.vrd.
    QStringList sessionWorkFiles() const;

    // Texts written for the operator in the working directory.
    QString report() const { return inWork(fileName::report); }
    QString salesReport() const { return inWork(fileName::salesReport); }
    QString taxInvoiceText() const { return inWork(fileName::taxInvoice); }
    QString surplusReport() const { return inWork(fileName::surplusReport); }
    QString turnoverReport() const { return inWork(fileName::turnoverReport); }
    QString databaseTestLog() const { return inWork(fileName::databaseTestLog); }
    // The optimizer's copy of the data files before it changes them.
    QString optimizerBackupDir() const { return inData(u"zeltune-backup"); }
    // The print window's text for the printer, and its one-line sheet file
    // with the temporary it is rewritten through.
    QString printerText() const { return inWork(u"prntxt"); }
    QString printerSheet() const { return inWork(u"prnstr"); }
    QString printerSheetTemporary() const { return inWork(u"prnstr.tmp"); }
};

} // namespace store
