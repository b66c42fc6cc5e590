/*
 * Checks the batch page from the choice of a folder to the rows it shows. A fake source supplies
 * the file list, the scan records and the folder answers; the model counts records as they arrive,
 * keeps its own rows, and hands the read sheets to the store in one step when the run ends. Tests
 * that look inside a run hold the source at a gate and open it later. Rows are then read through
 * the store, so later edits there change what the filters list.
 */
#include "fake_batch_scan_source.h"

#include "batch_folder/batch_folder_scan_model.h"
#include "bootstrap/kavrix_store.h"

#include <gtest/gtest.h>
#include <QCoroTask>

namespace kavrix {
namespace {

using testing::FakeBatchScanSource;

constexpr int kProcessors = 4;

// The booklet decides the filter in these tests: a sheet with "-" is listed as suspect, one with a
// letter as ok.
OmrSheetResult sheet(std::string id, std::string name, std::string number, std::string booklet = "A") {
    OmrSheetResult result;
    result.id = std::move(id);
    result.studentName = std::move(name);
    result.studentNumber = std::move(number);
    result.booklet = std::move(booklet);
    result.processingMs = 40;
    result.detectedChoices = {0, 1, 2};
    return result;
}

// Builds what the source reports for one file. The position also names the file, so record(2, 3,
// ...) is /scans/2.jpg, the second of three. A missing result makes it a rejected file: the result
// pointer is null and the reason is filled in, and the two are never both set.
BatchScanRecord record(int completed, int total, std::optional<OmrSheetResult> result) {
    const QString path = QStringLiteral("/scans/%1.jpg").arg(completed);
    return {path,
            completed,
            total,
            result ? std::make_shared<const OmrSheetResult>(*result) : nullptr,
            QStringLiteral("%1.jpg").arg(completed),
            result ? QString() : QStringLiteral("Dosya boş")};
}

std::vector<std::string> idsOf(const SheetResultList& results) {
    std::vector<std::string> ids;
    for (const SheetResultPtr& result : results) ids.push_back(result->id);
    return ids;
}

class BatchFolderScanModelTest : public ::testing::Test {
protected:
    // Counts each change the store announces, which lets the tests tell a single handover at the
    // end from one per sheet.
    BatchFolderScanModelTest() {
        QObject::connect(&_store, &KavrixStore::changed, [this] { ++_storeNotifications; });
    }

    // Three ".jpg" files, the second of them plain text that the scanner rejects.
    void listThreeFilesOneRejected() {
        // The listed files and the scan records are set separately, so a test that changes one has
        // to keep the other in step. Sheet "c" has no booklet and is therefore the suspect one,
        // which leaves "a" as the only ok row.
        _source->files = {"/scans/1.jpg", "/scans/2.jpg", "/scans/3.jpg"};
        _source->records = {record(1, 3, sheet("a", "Ali Veli", "101")), record(2, 3, std::nullopt),
                            record(3, 3, sheet("c", "Can Demir", "103", "-"))};
    }

    // Blocks until the run has ended. A test that holds the source at a gate must not use it,
    // since the gate could then never be opened; it keeps the task itself.
    void scan() { QCoro::waitFor(_model->scanDirectory(QStringLiteral("/scans"))); }

    KavrixStore _store;
    // Shared with the model, so the source is still there for the test after the model has been
    // destroyed.
    std::shared_ptr<FakeBatchScanSource> _source = std::make_shared<FakeBatchScanSource>();
    // Held by pointer so that a test can close the page in the middle of a run.
    std::unique_ptr<BatchFolderScanModel> _model =
        std::make_unique<BatchFolderScanModel>(&_store, _source, kProcessors);
    int _storeNotifications = 0;
};

TEST_F(BatchFolderScanModelTest, BeforeAnyRun) {
    const BatchRunFigures& figures = _model->figures();
    EXPECT_EQ(batch_figures::statusPill(figures).label, QStringLiteral("Hazır"));
    EXPECT_EQ(batch_figures::formsText(figures), QStringLiteral("0 / 0 Form"));
    // No form has been read yet, and the time per sheet must come out as 0.0 rather than as a
    // division by zero.
    EXPECT_EQ(batch_figures::timingText(figures), QStringLiteral("0.00 sn (0.0 ms/kağıt)"));
    EXPECT_EQ(_model->property("emptyText").toString(), QStringLiteral("Henüz klasör seçilmedi"));
    EXPECT_EQ(_model->property("folderLabel").toString(), QStringLiteral("Klasör Seç"));
}

TEST_F(BatchFolderScanModelTest, RunCountsRejectedFilesAndHandsResultsOverOnceAtTheEnd) {
    listThreeFilesOneRejected();
    // Starts at -1, a value the counter cannot have. If the state looked for below never occurred,
    // the check would fail instead of passing on an untouched 0.
    int notificationsDuringRun = -1;
    QObject::connect(_model.get(), &BatchFolderScanModel::changed, [&] {
        // The moment after the last file is counted and before the run is declared over: the
        // latest point at which the store must still be untouched.
        if (_model->figures().processed == 3 && _model->figures().isScanning)
            notificationsDuringRun = _storeNotifications;
    });
    scan();
    EXPECT_EQ(notificationsDuringRun, 0) << "nothing reaches the store while the run goes on";
    // Two sheets were read but only one change is announced, so they were handed over together.
    EXPECT_EQ(_storeNotifications, 1);
    EXPECT_EQ(idsOf(_store.results()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(_source->lastTemplate, _store.activeTemplate());

    const BatchRunFigures& figures = _model->figures();
    EXPECT_FALSE(figures.isScanning);
    // A rejected file counts as processed and as an error: 3 of 3 forms, of which 1 failed.
    EXPECT_EQ(batch_figures::formsText(figures), QStringLiteral("3 / 3 Form · 1 Hata"));
    EXPECT_EQ(batch_figures::statusPill(figures).label, QStringLiteral("Tamamlandı ✓"));
    EXPECT_EQ(_model->property("folderLabel").toString(), QStringLiteral("/scans"));
    // The rejected file keeps its place with its reason; it opens nothing.
    ASSERT_EQ(_model->rowsModel()->rowCount(), 3);
    const BatchResultRow& rejected = _model->rowsModel()->rows()[1];
    EXPECT_EQ(rejected.title, QStringLiteral("2.jpg"));
    EXPECT_EQ(rejected.subtitle, QStringLiteral("Dosya boş"));
    EXPECT_EQ(rejected.pill.label, QStringLiteral("Hata"));
    EXPECT_TRUE(rejected.resultId.isEmpty());
    EXPECT_EQ(rejected.pillAction, BatchPillAction::none);
    EXPECT_EQ(_model->rowsModel()->rows()[2].imagePath, QStringLiteral("/scans/3.jpg"));
    const KavrixOptions segments = _model->filterSegments();
    ASSERT_EQ(segments.size(), 3);
    EXPECT_EQ(segments[0].label, QStringLiteral("Tümü (3)"));
    // From the last, so that a misspelt "all" does not pass for the default.
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment) {
        // Set through the property system, as QML does, and read back: a value the property did
        // not accept would leave the former filter in place and fail the comparison.
        _model->setProperty("filter", segment->value);
        EXPECT_EQ(_model->property("filter"), segment->value) << "a segment the filter takes";
    }
    // Of the three rows only "a" remains: "c" is suspect for want of a booklet, and the rejected
    // file is neither ok nor suspect.
    _model->setFilter(BatchFilter::ok);
    EXPECT_EQ(_model->rowsModel()->rowCount(), 1) << "only \"Tümü\" lists rejected files";
}

TEST_F(BatchFolderScanModelTest, FolderWithoutSupportedFilesStartsNoRun) {
    // An empty list ends the attempt before a run begins. The notice then also replaces the usual
    // text of the empty list, and the store hears nothing.
    _source->files = {};
    scan();
    EXPECT_FALSE(_model->figures().isScanning);
    EXPECT_EQ(_model->notice(), QStringLiteral("Desteklenen dosya yok"));
    EXPECT_EQ(_model->property("emptyText").toString(), QStringLiteral("Desteklenen dosya yok"));
    EXPECT_EQ(_storeNotifications, 0);
}

TEST_F(BatchFolderScanModelTest, FiltersAndSearchWithBlanksAndCase) {
    _source->files = {"/scans/1.jpg", "/scans/2.jpg", "/scans/3.jpg", "/scans/4.jpg"};
    // The word "ali" is placed in a name and in a student number, so the search must look at both:
    // it finds "Ali Veli" and "x-ali-3".
    _source->records = {record(1, 4, sheet("a", "Ali Veli", "101")), record(2, 4, sheet("b", "Ayşe", "207")),
                        record(3, 4, sheet("c", "Mehmet", "x-ali-3", "-")), record(4, 4, sheet("d", "Deniz", "104"))};
    scan();
    struct Case {
        BatchFilter filter;
        QString search;
        std::vector<std::string> ids;
    };
    // The search ignores case and blanks at either end, so blanks alone count as no search. Filter
    // and search narrow the rows together: " ali" matches a and c, but with the ok filter only a
    // is left.
    const Case cases[] = {
        {BatchFilter::all, "", {"a", "b", "c", "d"}},
        {BatchFilter::ok, "", {"a", "b", "d"}},
        {BatchFilter::suspect, "", {"c"}},
        {BatchFilter::all, "  ali ", {"a", "c"}},
        {BatchFilter::all, "ALI", {"a", "c"}},
        {BatchFilter::ok, " ali", {"a"}},
        {BatchFilter::all, "   ", {"a", "b", "c", "d"}},
        {BatchFilter::suspect, "zzz", {}},
    };
    for (const Case& c : cases) {
        _model->setFilter(c.filter);
        _model->setSearchText(c.search);
        EXPECT_EQ(idsOf(_model->filteredRows()), c.ids) << c.search.toStdString();
        EXPECT_EQ(_model->rowsModel()->rowCount(), static_cast<int>(c.ids.size()));
    }
    EXPECT_EQ(_model->property("emptyText").toString(), QStringLiteral("Henüz klasör seçilmedi"));
}

TEST_F(BatchFolderScanModelTest, RowsShowTheirStoreVersion) {
    listThreeFilesOneRejected();
    scan();
    _model->setFilter(BatchFilter::suspect);
    EXPECT_EQ(idsOf(_model->filteredRows()), (std::vector<std::string>{"c"}));
    // Giving "c" a booklet removes the reason for its doubt. The model still has the sheet as it
    // was scanned, so the row can leave the suspect list and join the ok one only if the model
    // looks up the store's version by id.
    _store.updateSheetMetadata("c", {.studentNumber = "103", .studentName = "Can Demir", .booklet = "B"});
    EXPECT_TRUE(_model->filteredRows().empty());
    _model->setFilter(BatchFilter::ok);
    EXPECT_EQ(idsOf(_model->filteredRows()), (std::vector<std::string>{"a", "c"}));
    // The first ten characters are exactly the booklet part, so the check does not depend on what
    // follows it.
    EXPECT_EQ(_model->rowsModel()->rows()[1].subtitle.left(10), QStringLiteral("Kitapçık B"));
}

TEST_F(BatchFolderScanModelTest, ClosingThePageMidRunHandsNothingOver) {
    listThreeFilesOneRejected();
    testing::Gate gate;
    _source->gate = &gate;
    // Returns as soon as the source waits at the gate, with the first record already counted.
    QCoro::Task<> run = _model->scanDirectory(QStringLiteral("/scans"));
    EXPECT_EQ(_model->figures().processed, 1);
    EXPECT_TRUE(_model->figures().isScanning);
    // The page is destroyed with one sheet read and the run suspended. Opening the gate lets the
    // coroutine finish, which must happen without the model, and the sheet already read is dropped
    // rather than handed over.
    _model.reset();
    gate.open();
    QCoro::waitFor(std::move(run));
    EXPECT_TRUE(_store.results().empty());
    EXPECT_EQ(_storeNotifications, 0);
}

TEST_F(BatchFolderScanModelTest, AFolderAskedForDuringARunStartsNothing) {
    listThreeFilesOneRejected();
    // Both folders are set so that each of the three ways to start has something to scan. Without
    // them the sample and dialog calls would stop for lack of a folder, and the test would prove
    // nothing about the running scan.
    _source->sampleFolder = QStringLiteral("/samples");
    _source->pickedFolder = QStringLiteral("/other");
    testing::Gate gate;
    _source->gate = &gate;
    QCoro::Task<> run = _model->scanDirectory(QStringLiteral("/scans"));
    ASSERT_TRUE(_model->figures().isScanning);
    EXPECT_FALSE(_model->canStartRun());
    // Each would otherwise begin at once and read the first file again into the store.
    QCoro::waitFor(_model->scanDirectory(QStringLiteral("/again")));
    QCoro::waitFor(_model->scanSampleTestFolder());
    QCoro::waitFor(_model->pickAndScanFolder());
    // The folder and the count still belong to the first run, so the refused calls have neither
    // replaced nor advanced it.
    EXPECT_EQ(_model->folderPath(), QStringLiteral("/scans"));
    EXPECT_EQ(_model->figures().processed, 1);
    _source->gate = nullptr;
    gate.open();
    QCoro::waitFor(std::move(run));
    // Each sheet is there once, as the first run read it, and the page accepts a new run again.
    EXPECT_EQ(idsOf(_store.results()), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(_model->canStartRun());
}

TEST_F(BatchFolderScanModelTest, RunEndingWithAFailureStopsAndKeepsWhatWasRead) {
    listThreeFilesOneRejected();
    // Takes "c" out, so the source yields one read sheet and one rejected file before it fails.
    _source->records.pop_back();
    _source->failureAtEnd = "3.jpg okunamadı";
    QString message;
    QObject::connect(_model.get(), &BatchFolderScanModel::messageRequested,
                     [&](const QString& text, int) { message = text; });
    scan();
    EXPECT_FALSE(_model->figures().isScanning);
    // The message carries the source's own reason after a fixed opening.
    EXPECT_EQ(message, QStringLiteral("Tarama yarıda kaldı: 3.jpg okunamadı"));
    // The failure does not discard earlier work: "a" is handed over as at a normal end.
    EXPECT_EQ(idsOf(_store.results()), (std::vector<std::string>{"a"}));
    EXPECT_EQ(batch_figures::statusPill(_model->figures()).label, QStringLiteral("Tamamlandı ✓"));
}

TEST_F(BatchFolderScanModelTest, NewRunClearsThePreviousRowsButNotTheStore) {
    listThreeFilesOneRejected();
    scan();
    // The second run yields one sheet with a new id, so leftover rows of the first run would show
    // at once.
    _source->records = {record(1, 1, sheet("z", "Zeynep", "201"))};
    _source->files = {"/scans/1.jpg"};
    scan();
    EXPECT_EQ(idsOf(_model->filteredRows()), (std::vector<std::string>{"z"}));
    // The sheets of the newer run come first in the store, and those of one run keep their order
    // among themselves.
    EXPECT_EQ(idsOf(_store.results()), (std::vector<std::string>{"z", "a", "c"}));
}

TEST_F(BatchFolderScanModelTest, FolderDialogAndSampleFolder) {
    listThreeFilesOneRejected();
    QStringList messages;
    QObject::connect(_model.get(), &BatchFolderScanModel::messageRequested, [&](const QString& text, int durationMs) {
        messages << QStringLiteral("%1 (%2)").arg(text).arg(durationMs);
    });
    // The fake has no picked folder yet, which is a cancelled dialog. The folder stays unset, and
    // no message follows, as the list checked below holds only the one about the sample folder.
    QCoro::waitFor(_model->pickAndScanFolder());
    EXPECT_FALSE(_model->folderPath().has_value()) << "a cancelled dialog starts nothing";
    QCoro::waitFor(_model->scanSampleTestFolder());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Örnek optik form klasörü bulunamadı (4000)")});
    EXPECT_FALSE(_model->folderPath().has_value());

    _source->sampleFolder = QStringLiteral("/samples");
    QCoro::waitFor(_model->scanSampleTestFolder());
    EXPECT_EQ(_model->folderPath(), QStringLiteral("/samples"));
    // Three files were scanned, but the rejected one leaves no sheet in the store.
    EXPECT_EQ(_store.results().size(), 2u);
}

// The folder dialog opens where the operator chose last time; a cancelled dialog and a sample
// run leave that folder as it was.
TEST_F(BatchFolderScanModelTest, TheFolderDialogOpensInTheFolderChosenLast) {
    listThreeFilesOneRejected();
    _source->pickedFolder = QStringLiteral("/scans/monday");
    QCoro::waitFor(_model->pickAndScanFolder());
    // Nothing had been chosen before this first dialog, so it was given an empty start folder; the
    // choice is remembered only afterwards.
    EXPECT_EQ(_source->startFolder, QString());
    EXPECT_EQ(_store.lastBatchFolder(), QStringLiteral("/scans/monday"));

    // An empty pick is a cancel from here on. The dialog must open in the remembered folder and
    // must not clear it.
    _source->pickedFolder.reset();
    QCoro::waitFor(_model->pickAndScanFolder());
    EXPECT_EQ(_source->startFolder, QStringLiteral("/scans/monday"));
    _source->sampleFolder = QStringLiteral("/samples");
    // Scans /samples without a dialog. The next dialog still starts in the Monday folder, which
    // shows that the remembered folder is the operator's last choice and not the last folder
    // scanned.
    QCoro::waitFor(_model->scanSampleTestFolder());
    QCoro::waitFor(_model->pickAndScanFolder());
    EXPECT_EQ(_source->startFolder, QStringLiteral("/scans/monday"));
    EXPECT_EQ(_store.lastBatchFolder(), QStringLiteral("/scans/monday"));
}

}  // namespace
}  // namespace kavrix
