#include "support/ModalAnswer.h"
#include "net/HttpsTestServer.h"
#include "support/ErrorBoxes.h"
#include "support/Messages.h"
#include "support/OwnHome.h"

#include "ui/NumSpinEdit.h"
#include "ui/RadioGroup.h"
#include "support/MainWindowDriver.h"
#include "common/KarveloError.h"
#include "dialogs/TAVizitka.h"

#include <QAction>
#include <QBuffer>
#include <QListView>
#include <QStyleOptionComboBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QRegularExpression>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QWindow>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using karvelo::NumSpinEdit;
using karvelo::TAMain;
using karvelo::test::MainWindowDriver;

namespace {

const QStringList allStartupSteps = {
    "startupShowVersion",           "startupMakeDataDir",       "startupOpenDatabase",       "startupOpenSettings",
    "startupDeleteUpdateLeftovers", "startupLoadTemplateNames", "startupApplyStoredOptions", "startupSeedFontDialog",
    "startupSelectFirstTemplate",   "startupApplyAlignment",
};

const QString downloadWait = QStringLiteral(
    "Prosimo počakajte, da se prenos nadgradnje konča. Ponavadi traja to le nekaj sekund.");

// A font as the font dialog shows it: face, size, weight and the style boxes. The dialog
// also names the style ("Regular"), which a font set in code leaves empty.
QString shownFace(const QFont &font)
{
    return QStringLiteral("%1 %2 pt, weight %3, italic %4, underline %5, strike-out %6")
        .arg(font.family())
        .arg(font.pointSize())
        .arg(font.weight())
        .arg(font.italic())
        .arg(font.underline())
        .arg(font.strikeOut());
}

QString statusText(const TAMain &window)
{
    return window.findChild<QLabel *>(QStringLiteral("StatusPanel"))->text();
}

QString labelTexts(QWidget *window)
{
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('|'));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The main window on a temporary data folder and working folder (set up in main()).
class MainWindowTest : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowTest(const QString &home)
        : m_home(home)
    {
    }

private:
    QString dataHome() const { return m_home + QStringLiteral("/data"); }
    QString fixture(const QString &name) const { return m_home + QStringLiteral("/pictures/") + name; }

    // Clicks "Izberi sliko" and picks `path` in the file dialog.
    void pickPicture(TAMain &window, const QString &path)
    {
        answerNextModal(this, [path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Izberi sliko"));
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name
        });
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("sbSlika")), Qt::LeftButton);
    }

    static QImage shownPicture(const TAMain &window)
    {
        return window.findChild<QLabel *>(QStringLiteral("Image"))->grab().toImage();
    }

    QString m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(m_home).mkpath(QStringLiteral("pictures")));

        // Right half red, left half transparent.
        QImage small(40, 20, QImage::Format_ARGB32);
        small.fill(Qt::transparent);
        QPainter(&small).fillRect(20, 0, 20, 20, Qt::red);
        QVERIFY(small.save(fixture("small.png")));

        // Blue where a centred 193 x 124 window onto it falls (give or take the rounding
        // of an odd difference), red around.
        QImage large(400, 300, QImage::Format_RGB32);
        large.fill(Qt::red);
        QPainter(&large).fillRect((400 - 193) / 2 - 1, (300 - 124) / 2 - 1, 193 + 2, 124 + 2, Qt::blue);
        QVERIFY(large.save(fixture("large.png")));

        writeFile(fixture("damaged.png"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'x'));
        writeFile(fixture("empty.jpg"), QByteArray());
        // Names of pictures that are no files: reading them would wait or mean nothing.
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(fixture("x.png")).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), fixture("null.png")));
#endif
        QVERIFY(QDir().mkpath(fixture("mapa.png")));

        // JPEG files cut short, which the reader decodes in part without a failure, and
        // whole ones with an end marker that is not their last: inside an Exif segment
        // (as a thumbnail has one) or before data appended after the picture.
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(large.save(&buffer, "JPEG"));
        QVERIFY(jpeg.endsWith("\xFF\xD9"));
        // clang-format off
        const QByteArray exif = QByteArray("\xFF\xE1\x00\x0C" "Exif\0\0" "\xFF\xD8\xFF\xD9", 14);
        // clang-format on
        const QByteArray withExif = jpeg.left(2) + exif + jpeg.mid(2);
        writeFile(fixture("cut.jpg"), jpeg.left(jpeg.size() / 2));
        writeFile(fixture("no-end-marker.jpg"), jpeg.chopped(2));
        writeFile(fixture("cut-with-exif.jpg"), withExif.left(withExif.size() / 2));
        writeFile(fixture("with-exif.jpg"), withExif);
        writeFile(fixture("with-trailer.jpg"), jpeg + "trailer\xFF\xD8\xFF");
    }

    void startupOnCleanAccount()
    {
        QVERIFY(QDir(dataHome()).removeRecursively());
        QStringList steps;
        TAMain window(nullptr, {.stepProbe = [&](const char *step) { steps << QString::fromLatin1(step); }});
        MainWindowDriver d(window);
        QCOMPARE(steps, allStartupSteps);
        QVERIFY(QFileInfo(dataHome() + QStringLiteral("/Seltrix/Karvelo/")).isDir());
        QVERIFY(QFileInfo::exists(dataHome() + QStringLiteral("/Seltrix/Karvelo/podatki.dat")));
        QCOMPARE(statusText(window), QStringLiteral("Karvelo v1.5"));
        QCOMPARE(d.seStevilo()->value(), 1);
        QCOMPARE(d.seZacni()->value(), 1);
        QCOMPARE(d.cbPoravnava()->currentText(), QStringLiteral("Levo"));
        QCOMPARE(d.rgPoz()->itemIndex(), 0);
        QCOMPARE(shownFace(d.fontDialogFont()), shownFace(d.Memo()->font()));
        QVERIFY(d.picture().isNull());

        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), d.Memo());
    }

    void updateLeftoversDeletedAtStart()
    {
        const QString dataDir = dataHome() + QStringLiteral("/Seltrix/Karvelo/");
        QVERIFY(QDir().mkpath(dataDir));
        for (const QString &path : {QStringLiteral("updater.exe"), QStringLiteral("update.exe"),
                                    QStringLiteral("keep.exe"), dataDir + QStringLiteral("log")})
            writeFile(path, "x");

        TAMain window;
        QVERIFY(!QFile::exists(QStringLiteral("updater.exe")));
        QVERIFY(!QFile::exists(QStringLiteral("update.exe")));
        QVERIFY(!QFile::exists(dataDir + QStringLiteral("log")));
        QVERIFY(QFile::remove(QStringLiteral("keep.exe")));
    }

    void failedStartupStepSkipsTheRest_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("first step") << "startupShowVersion";
        QTest::newRow("database") << "startupOpenDatabase";
        QTest::newRow("stored options") << "startupApplyStoredOptions";
        QTest::newRow("last step") << "startupApplyAlignment";
    }

    void failedStartupStepSkipsTheRest()
    {
        QFETCH(QString, failing);
        QStringList steps;
        const TAMain::StepProbe probe = [&](const char *step) {
            steps << QString::fromLatin1(step);
            if (steps.last() == failing)
                throw karvelo::DbError(QStringLiteral("Datoteka je zaklenjena"));
        };
        QString shown;
        answerNextModal(this, [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            shown = box->text();
            box->accept();
        });

        TAMain window(nullptr, {.stepProbe = probe});
        QCOMPARE(shown, QStringLiteral("Datoteka je zaklenjena."));
        QCOMPARE(steps, allStartupSteps.mid(0, allStartupSteps.indexOf(failing) + 1));
        QCOMPARE(statusText(window).isEmpty(), failing == QLatin1String("startupShowVersion"));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void windowShape()
    {
        TAMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QCOMPARE(window.windowTitle(), QStringLiteral("Karvelo"));
        QCOMPARE(window.centralWidget()->size(), QSize(762, 541));
        QCOMPARE(window.statusBar()->height(), 19);
        QCOMPARE(window.size(), QSize(762, window.menuBar()->height() + 560));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);

        for (const QToolButton *button : window.findChildren<QToolButton *>(QRegularExpression("^sb"))) {
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY2(!button->icon().isNull() || !button->text().isEmpty(), qPrintable(button->objectName()));
        }

        // Tab visits the fields in the designed order, height before width.
        const QStringList order = {"Memo",       "cbPredloga", "seZgornjiRob", "seSpodnjiRob", "seLeviRob",
                                   "seDesniRob", "seVisina",   "seSirina",     "seStolpcev",   "cbPoravnava",
                                   "seStevilo",  "seZacni",    "rgPoz"};
        QStringList visited;
        for (qsizetype i = 0; i < order.size(); ++i) {
            QWidget *focus = QApplication::focusWidget();
            while (focus && !order.contains(focus->objectName()))
                focus = focus->parentWidget();
            visited << (focus ? focus->objectName() : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, order);
    }

    void alignmentPicks_data()
    {
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<int>("alignment");
        QTest::newRow("Desno") << QList<int>{1} << int(Qt::AlignRight);
        QTest::newRow("Sredinsko") << QList<int>{2} << int(Qt::AlignHCenter);
        QTest::newRow("Levo after Desno") << QList<int>{1, 0} << int(Qt::AlignLeft);
        QTest::newRow("no selection keeps Desno") << QList<int>{1, -1} << int(Qt::AlignRight);
    }

    void alignmentPicks()
    {
        QFETCH(QList<int>, picks);
        QFETCH(int, alignment);
        TAMain window;
        MainWindowDriver d(window);
        d.Memo()->setPlainText(QStringLiteral("Ana\nGlavna cesta 12\nLjubljana"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (int index : picks) {
            d.cbPoravnava()->setCurrentIndex(index);
            emit d.cbPoravnava()->activated(index);
        }
        QCOMPARE(int(d.memoAlignment()), alignment);

        // Every line of the box follows: the aligned edge is the same for lines of
        // different lengths.
        QList<qreal> edges;
        QTextDocument *document = d.Memo()->document();
        for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
            document->documentLayout()->blockBoundingRect(block); // lays the block out
            QCOMPARE(block.layout()->lineCount(), 1);
            const QTextLine line = block.layout()->lineAt(0);
            const qreal left = line.x() + line.naturalTextRect().left();
            const qreal width = line.naturalTextWidth();
            edges << (alignment == Qt::AlignLeft        ? left
                          : alignment == Qt::AlignRight ? left + width
                                                        : left + width / 2);
        }
        QCOMPARE(edges.size(), 3);
        QVERIFY2(qAbs(edges[0] - edges[1]) < 1 && qAbs(edges[1] - edges[2]) < 1, qPrintable(QString::number(edges[0])));
        if (alignment != Qt::AlignLeft)
            QVERIFY(edges[0] > 100); // measured from the box's left side, not a zero-width layout
    }

    void pictureShownAtItsOwnSizeCentredAndClipped()
    {
        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        pickPicture(window, fixture("small.png"));
        QCOMPARE(d.picture().size(), QSize(40, 20));
        QImage shown = shownPicture(window);
        const QRgb background = shown.pixel(2, 2);
        QCOMPARE(QColor(shown.pixel(193 / 2 + 10, 124 / 2)), QColor(Qt::red));
        QCOMPARE(shown.pixel(193 / 2 - 10, 124 / 2), background); // transparent half
        QCOMPARE(shown.pixel(193 / 2 + 25, 124 / 2), background); // beside the picture

        pickPicture(window, fixture("large.png"));
        QCOMPARE(d.picture().size(), QSize(400, 300));
        shown = shownPicture(window);
        for (const QPoint corner : {QPoint(0, 0), QPoint(192, 0), QPoint(0, 123), QPoint(192, 123)})
            QCOMPARE(QColor(shown.pixel(corner)), QColor(Qt::blue));

        // Cancelling the dialog keeps the picture.
        answerNextModal(this, [](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("sbSlika")), Qt::LeftButton);
        QCOMPARE(d.picture().size(), QSize(400, 300));

        // Removing it twice: the frame is empty and stays so.
        auto *remove = window.findChild<QToolButton *>(QStringLiteral("sbSlikaDel"));
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(remove, Qt::LeftButton);
            QVERIFY(d.picture().isNull());
            QCOMPARE(shownPicture(window).pixel(96, 62), background);
        }
    }

    void unreadablePictureReportedAndOldOneKept_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message"); // the picture reader's own words, or that the name is no file
        QTest::newRow("damaged PNG") << "damaged.png"
                                     << "Unable to read image data.";
        QTest::newRow("empty JPEG") << "empty.jpg"
                                    << "Unable to read image data.";
        QTest::newRow("cut JPEG") << "cut.jpg"
                                  << "Unable to read image data.";
        QTest::newRow("JPEG without its end marker") << "no-end-marker.jpg"
                                                     << "Unable to read image data.";
        QTest::newRow("cut JPEG, end marker in its Exif") << "cut-with-exif.jpg"
                                                          << "Unable to read image data.";
        QTest::newRow("folder") << "mapa.png"
                                << "»mapa.png« ni navadna datoteka.";
#ifdef Q_OS_UNIX // named pipes and /dev/null are POSIX's
        QTest::newRow("named pipe") << "x.png"
                                    << "»x.png« ni navadna datoteka.";
        // The file dialog makes "/dev/null" typed as it is "/dev/null.jpg": a link to it.
        QTest::newRow("a link to /dev/null") << "null.png"
                                             << "»null.png« ni navadna datoteka.";
#endif
    }

    void unreadablePictureReportedAndOldOneKept()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        pickPicture(window, fixture("small.png"));
        const QImage before = shownPicture(window);

        QString shown;
        answerNextModal(this, [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            answerNextModal(this, [&](QWidget *box) {
                QCOMPARE(box->objectName(), QStringLiteral("errorBox"));
                shown = qobject_cast<QMessageBox *>(box)->text();
                qobject_cast<QMessageBox *>(box)->accept();
            });
            const QString path = fixture(file);
            dialog->selectFile(path);
            // Qt's own dialog opens a folder; the system's dialog may give it as the choice.
            if (QFileInfo(path).isDir())
                dialog->QDialog::accept();
            else
                static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name
        });
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("sbSlika")), Qt::LeftButton);

        QCOMPARE(shown, message);
        QCOMPARE(d.picture().size(), QSize(40, 20));
        QCOMPARE(shownPicture(window), before);
    }

    void wholeJpegWithInnerEndMarkerAccepted_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("end marker in its Exif") << "with-exif.jpg";
        QTest::newRow("data after its end") << "with-trailer.jpg";
    }

    void wholeJpegWithInnerEndMarkerAccepted()
    {
        QFETCH(QString, file);
        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList errors = karvelo::test::answeringErrorBoxes([&] { pickPicture(window, fixture(file)); });
        QCOMPARE(errors, QStringList());
        QCOMPARE(d.picture().size(), QSize(400, 300));
    }

    // The filter reads "Slike" and lists only JPEG and PNG files.
    void fileDialogOffersPictures()
    {
        QTemporaryDir folder;
        for (const char *name : {"a.jpg", "b.jpeg", "c.png", "d.txt", "e.gif", "f.JPG"})
            writeFile(folder.filePath(QLatin1String(name)), "x");
        TAMain window;
        QString filter;
        QStringList listed;
        answerNextModal(this, [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            dialog->setDirectory(folder.path());
            filter = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))->currentText();
            const auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
            const auto shown = [list] {
                QStringList names;
                const QAbstractItemModel *model = list->model();
                for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
                    const QModelIndex index = model->index(row, 0, list->rootIndex());
                    if (model->flags(index) & Qt::ItemIsEnabled)
                        names << index.data().toString();
                }
                names.sort();
                return names;
            };
            QTRY_VERIFY(!shown().isEmpty());
            listed = shown();
            dialog->reject();
        });
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("sbSlika")), Qt::LeftButton);
        QCOMPARE(filter, QStringLiteral("Slike"));
        QCOMPARE(listed, QStringList({"a.jpg", "b.jpeg", "c.png", "f.JPG"}));
    }

    // The alignment combo keeps its designed 71 x 21 pixels and shows each item whole.
    void alignmentItemsFitTheirCombo()
    {
        TAMain window;
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QComboBox *combo = d.cbPoravnava();
        QCOMPARE(combo->size(), QSize(71, 21));
        QCOMPARE(combo->count(), 3);
        for (int i = 0; i < combo->count(); ++i) {
            combo->setCurrentIndex(i);
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            option.currentText = combo->currentText();
            option.subControls = QStyle::SC_All;
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            // The item's text is drawn one pixel inside the field on either side.
            const int textWidth = QFontMetrics(combo->font()).horizontalAdvance(combo->currentText());
            QVERIFY2(textWidth <= field.width() - 2,
                     qPrintable(QStringLiteral("%1: %2 px in %3 px")
                                    .arg(combo->currentText())
                                    .arg(textWidth)
                                    .arg(field.width() - 2)));
            QVERIFY(combo->rect().contains(field));
        }
        QCOMPARE(combo->itemText(2), QStringLiteral("Sredinsko"));
    }

    void fontChoice_data()
    {
        QTest::addColumn<bool>("confirmFont");
        QTest::addColumn<bool>("confirmColour");
        QTest::newRow("both confirmed") << true << true;
        QTest::newRow("font dialog cancelled") << false << false;
        QTest::newRow("colour cancelled") << true << false;
    }

    void fontChoice()
    {
        QFETCH(bool, confirmFont);
        QFETCH(bool, confirmColour);
        TAMain window;
        MainWindowDriver d(window);
        const QFont before = d.Memo()->font();
        QFont chosen(QStringLiteral("DejaVu Serif"), 14);
        chosen.setBold(true);
        chosen.setUnderline(true);

        answerNextModal(this, [&](QWidget *modal) {
            auto *fontDialog = qobject_cast<QFontDialog *>(modal);
            QVERIFY(fontDialog);
            QCOMPARE(fontDialog->currentFont().family(), before.family());
            if (!confirmFont) {
                fontDialog->reject();
                return;
            }
            answerNextModal(this, [&](QWidget *next) {
                auto *colourDialog = qobject_cast<QColorDialog *>(next);
                QVERIFY(colourDialog);
                colourDialog->setCurrentColor(Qt::red);
                confirmColour ? colourDialog->accept() : colourDialog->reject();
            });
            fontDialog->setCurrentFont(chosen);
            fontDialog->accept();
        });
        QTest::mouseClick(window.findChild<QToolButton *>(QStringLiteral("sbPisava")), Qt::LeftButton);

        const QFont now = d.Memo()->font();
        if (confirmColour) {
            QCOMPARE(now.family(), chosen.family());
            QCOMPARE(now.pointSize(), 14);
            QVERIFY(now.bold());
            QVERIFY(now.underline());
            QCOMPARE(d.memoColor(), QColor(Qt::red));
        } else {
            QCOMPARE(now, before);
            QCOMPARE(d.memoColor(), QColor(Qt::black));
        }
        QCOMPARE(shownFace(d.fontDialogFont()), shownFace(now));
    }

    void previewReadsTheWindow()
    {
        TAMain window;
        MainWindowDriver d(window);
        const QList<std::pair<NumSpinEdit *, int>> fields = {
            {d.seZgornjiRob(), 11}, {d.seSpodnjiRob(), 12}, {d.seLeviRob(), -3},
            {d.seDesniRob(), 14},   {d.seSirina(), 70},     {d.seVisina(), 37},
            {d.seStolpcev(), 3},    {d.seStevilo(), 5},     {d.seZacni(), 7},
        };
        for (const auto &[field, value] : fields)
            field->setValue(value);
        d.Memo()->setPlainText(QStringLiteral("Ana Novak\nGlavna 1\n"));
        d.cbPoravnava()->setCurrentIndex(2);
        window.cbPoravnavaSelect();
        d.setMemoColor(Qt::darkGreen);
        d.rgPoz()->setItemIndex(-1);
        d.loadPicture(fixture("small.png"));

        const karvelo::SheetCommandInput input = d.commandInput();
        QCOMPARE(input.sheet, karvelo::SheetSpec(karvelo::SheetFields{11, 12, -3, 14, 70, 37, 3}));
        QCOMPARE(input.count, 5);
        QCOMPARE(input.start, 7);
        QCOMPARE(input.corner, -1);
        QCOMPARE(input.text, QStringLiteral("Ana Novak\r\nGlavna 1\r\n"));
        QCOMPARE(input.style.font, d.Memo()->font());
        QCOMPARE(input.style.color, QColor(Qt::darkGreen));
        QCOMPARE(int(input.style.alignment), int(Qt::AlignHCenter));
        QCOMPARE(input.picture.size(), QSize(40, 20));
    }

    // "Izhod" and the window's close button take one path, including the refusal while
    // an update is being downloaded.
    void closePath_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<bool>("downloading");
        QTest::newRow("Izhod") << true << false;
        QTest::newRow("close button") << false << false;
        QTest::newRow("Izhod during a download") << true << true;
        QTest::newRow("close button during a download") << false << true;
    }

    void closePath()
    {
        QFETCH(bool, fromMenu);
        QFETCH(bool, downloading);
        QStringList steps;
        // A newer version whose installer the server holds back halfway: the download runs
        // until it is released.
        karvelo::test::HttpsTestServer server(QStringLiteral(KARVELO_NET_FIXTURES));
        server.route("/apps/karvelo/latest", {200, "151", {}, -1, false});
        server.route("/apps/karvelo/karvelo-namestitev.exe", {200, QByteArray(4096, 'x'), {}, -1, true});
        TAMain window(nullptr,
                      {.stepProbe = [&](const char *step) { steps << QString::fromLatin1(step); },
                       .updateSettings = karvelo::UpdateSettings{
                           server.baseUrl(), QStringLiteral(KARVELO_NET_FIXTURES "/ca.pem"), QString()}});
        MainWindowDriver d(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (downloading) {
            window.findChild<QTimer *>(QStringLiteral("tmrUpdate"))->start(0); // the check now, not in 5 s
            QTRY_VERIFY_WITH_TIMEOUT(d.lUpdating()->isVisible(), 30'000);
        }
        steps.clear(); // the start-up's
        QString shown;
        karvelo::test::ShownMessage message;
        auto requestClose = [&] {
            if (fromMenu) {
                window.findChild<QAction *>(QStringLiteral("mmIzhod"))->trigger();
            } else {
                QCloseEvent event; // what the window system sends for the close button and Alt+F4
                QApplication::sendEvent(window.windowHandle(), &event);
            }
        };
        if (downloading) {
            answerNextModal(this, [&](QWidget *modal) {
                shown = labelTexts(modal);
                message = karvelo::test::readMessage(modal);
                qobject_cast<QDialog *>(modal)->reject();
            });
        }
        requestClose();

        QStringList expected = {"savePlacement", "shutdownWriteOptions", "shutdownRefuseWhileDownloading"};
        if (!downloading)
            expected << "shutdownStartInstaller";
        QCOMPARE(steps, expected);
        QCOMPARE(window.isVisible(), downloading);
        if (!downloading)
            return;
        QVERIFY2(shown.contains(downloadWait), qPrintable(shown));
        QCOMPARE(message.title, QStringLiteral("Informacija"));
        QCOMPARE(message.icon, QStringLiteral("imgInformation"));
        QCOMPARE(message.buttons, QStringList{QStringLiteral("sbOK")});

        // Once the download is over, the next request closes.
        server.release();
        QTRY_VERIFY_WITH_TIMEOUT(!d.lUpdating()->isVisible(), 30'000);
        requestClose();
        QVERIFY(!window.isVisible());
    }

    void aboutBoxFromMenu()
    {
        TAMain window;
        bool opened = false;
        answerNextModal(this, [&](QWidget *modal) {
            opened = qobject_cast<karvelo::TAVizitka *>(modal) != nullptr;
            modal->close();
        });
        window.findChild<QAction *>(QStringLiteral("mmVizitka"))->trigger();
        QVERIFY(opened);
    }
};

KARVELO_TEST_MAIN_OWN_HOME(MainWindowTest)

#include "test_mainwindow.moc"
