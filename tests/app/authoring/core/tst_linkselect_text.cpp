#include "LinkText.h"

#include <QtTest>

using namespace corvel;

class tst_linkselect_text : public QObject {
    Q_OBJECT
private slots:
    void relativePaths_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("slash");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<QString>("text");
        QTest::newRow("name only") << "/site/img/A.gif"
                                   << "/site"
                                   << "0" << true << false << "A.gif";
        QTest::newRow("below document") << "/site/img/A.gif"
                                        << "/site"
                                        << "1" << false << false << "img/A.gif";
        QTest::newRow("leading slash") << "/site/img/A.gif"
                                       << "/site/"
                                       << "1" << true << false << "/img/A.gif";
        QTest::newRow("same folder gets no slash") << "/site/A.gif"
                                                   << "/site"
                                                   << "1" << true << false << "A.gif";
        QTest::newRow("no document file") << "/site/img/A.gif"
                                          << ""
                                          << "1" << true << false << "A.gif";
        QTest::newRow("no project") << "/site/img/A.gif"
                                    << ""
                                    << "2" << false << false << "A.gif";
        QTest::newRow("outside base") << "/other/img/A.gif"
                                      << "/site"
                                      << "1" << true << false << "A.gif";
        QTest::newRow("base inside path, not at its start") << "/x/site/img/A.gif"
                                                            << "/site"
                                                            << "1" << false << false << "A.gif";
        QTest::newRow("base name repeated below") << "/site/a/site/b.gif"
                                                  << "/site"
                                                  << "2" << false << false << "a/site/b.gif";
        QTest::newRow("similar folder name") << "/site2/b.gif"
                                             << "/site"
                                             << "1" << false << false << "b.gif";
        QTest::newRow("case counts") << "/Site/b.gif"
                                     << "/site"
                                     << "1" << false << false << "b.gif";
        QTest::newRow("lower case") << "/site/IMG/A.GIF"
                                    << "/site"
                                    << "1" << true << true << "/img/a.gif";
    }
    void relativePaths() {
        QFETCH(QString, path);
        QFETCH(QString, base);
        QFETCH(QString, mode);
        QFETCH(bool, slash);
        QFETCH(bool, lower);
        QFETCH(QString, text);
        QCOMPARE(LinkPathText(path, base, mode, slash, lower), text);
    }
    void urls() {
        QCOMPARE(BuildUrl("http://", " www.x.com/a b/c.html ", "8080", "ana", "segredo"),
                 QString("http://ana:segredo@www.x.com:8080/a%20b/c.html"));
        QCOMPARE(BuildUrl("ftp://", "ftp.x.com", "21", "", "pw"), QString("ftp://ftp.x.com:21"));
        QCOMPARE(BuildUrl("http://", "x.com/", " ", "u", " "), QString("http://u@x.com/"));
        QCOMPARE(BuildUrl("http://", "  ", "80", "u", "p"), QString());
    }
    void mailto() {
        QCOMPARE(BuildMailto("Ana @X.com", "", "Oi tudo bem"),
                 QString("mailto:ana@x.com?Body=Oi%20tudo%20bem"));
        QCOMPARE(BuildMailto("a@b.c", "Meu assunto", "corpo"),
                 QString("mailto:a@b.c?Subject=Meu%20assunto&Body=corpo"));
        QCOMPARE(BuildMailto("a@b.c", "S", " "), QString("mailto:a@b.c?Subject=S"));
        QCOMPARE(BuildMailto("   ", "S", "B"), QString());
        QCOMPARE(EncodeSpaces("a b  c"), QString("a%20b%20%20c"));
    }
};

QTEST_APPLESS_MAIN(tst_linkselect_text)
#include "tst_linkselect_text.moc"
