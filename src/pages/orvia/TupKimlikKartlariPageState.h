#pragma once

#include "BllTupKimlikKarti.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

enum class TupKimlikKartlariPageEnum { tupListesi, testTarihiYaklasanTupListesi };

QString tupKimlikKartlariPageEnumMetni(TupKimlikKartlariPageEnum t);

struct TupKimlikKartlariArgumanlari
{
    int mod = 0; // 0 list, a tap opens the detail; any other value a picker
    QList<QVariantMap> satirlar;
    TupKimlikKartlariPageEnum tur = TupKimlikKartlariPageEnum::tupListesi;
    bool online = false;
    qint64 aktiflik = -1;

    // Keys "mod", "onYuklenenler" (the rows), "listeTuru" ("tupListesi" or "testTarihiYaklasanTupListesi"),
    // "online", "aktiflik"; missing keys keep the defaults.
    static TupKimlikKartlariArgumanlari haritadan(const QVariantMap &a);
};

// The rules of the cylinder card list and picker without its widgets.
class TupKimlikKartlariPageState : public QObject
{
    Q_OBJECT
public:
    explicit TupKimlikKartlariPageState(TupKimlikKartlariArgumanlari a, QObject *parent = nullptr);

    const TupKimlikKartlariArgumanlari &argumanlar() const { return m_a; }
    bool secici() const { return m_a.mod != 0; }
    bool uygulamaCubugu() const { return m_a.satirlar.isEmpty(); }
    bool aktifYapSutunu() const { return m_a.online && m_a.aktiflik == 0; }

    // The option limits, the first rows (a search when none were given) and the choices
    // of the drop-down filters.
    QCoro::Task<void> acilis();
    // What the search bar's Enter does: searches at most once in 256 ms.
    void enter();
    QCoro::Task<void> ara();
    QCoro::Task<void> aktifYap(QVariantMap satir);
    // The card behind a row of the list, as a page it opens or a picker's caller takes it:
    // a row of a narrowed local search is read again whole; any other row is given as it is.
    QVariantMap tamSatir(const QVariantMap &satir) const;

    // The cards whose next test falls within 90 days (or has passed), earliest first.
    static QList<QVariantMap> testTarihiYaklasanlar(QList<QVariantMap> satirlar, const QDateTime &simdi);
    // The date a card's next test is due; 1 January 1970 when it has none.
    static QDateTime testTarihi(const QVariantMap &satir);

    QList<QVariantMap> satirlar;
    QList<QVariantMap> depolar;
    QList<QVariantMap> hareketler;
    QVariantMap secilenMusteri;
    QVariantMap secilenSahip;
    QVariantMap secilenTur;
    qint64 secilenDepo = -1;
    qint64 secilenHareket = -1;
    qint64 secilenDoluluk = -1;
    QString aramaMetni;
    bool aramaIzinli = true;
    // The last local search found nothing because this device holds no card at all: the
    // automatic sync does not bring cylinder cards, only the manual one does.
    bool kartlarIndirilmedi = false;
    // The columns a local search reads (besides the card's keys and its next test date);
    // empty reads every column. A hundred thousand cards of every column are the search's
    // main cost, and the list shows a few of them.
    QStringList okunanAlanlar;

    // The shared search options of the cylinder screens.
    static QVariantMap parametreler();
    static void parametreleriYaz(const QVariantMap &p);

    static QVariantMap bosMusteri(bool ilk = true);
    static QVariantMap bosTur(bool ilk = true);

Q_SIGNALS:
    void degisti();
    void aramaMetniBosaldi();
    void odakIste();
    void uyari(QString baslik, QString mesaj);

private:

    TupKimlikKartlariArgumanlari m_a;
    int m_aramaNo = 0;
    bool m_daraltilmis = false; // the rows hold only okunanAlanlar
};
