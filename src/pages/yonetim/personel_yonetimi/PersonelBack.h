#pragma once

#include "BllDepo.h"
#include "BllKullanici.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The service calls about users, their page rights and their customers, and the actions of
// a user's row. Reading and saving a user's record are the user repository's; its one
// dialog goes through KavDiyalog. Each page that needs it keeps its own instance.
class PersonelBack
{
public:
    // One action of a user's row: the entry form of the slidable row. icon is a glyph name.
    struct Eylem
    {
        QColor color;
        QString icon;
        QString label;
        QString buttonID;
    };

    // The users; empty when the answer holds no list.
    QCoro::Task<QList<QVariantMap>> personelListesiGetir();
    // The same, or none with the answer that gave no list.
    struct ListeOkumasi
    {
        std::optional<QList<QVariantMap>> satirlar;
        IslemSonucu cevap;
    };
    QCoro::Task<ListeOkumasi> personelListesiOku();
    // The service's whole record of the user, or the answer that gave none.
    QCoro::Task<BllKullanici::Okunan> personelGetirByID(qint64 personelId);
    // Saves the record as given and starts, without waiting, the refresh of the local user
    // table whatever the answer; the answer as it came.
    QCoro::Task<IslemSonucu> personelEkleGuncelle(QVariantMap kayit);

    // The lookups of the editor; empty when the call failed or gave no list.
    QCoro::Task<QList<QVariantMap>> satisPersonelleriGetir();
    QCoro::Task<QList<QVariantMap>> departmanlariGetir();
    QCoro::Task<QList<QVariantMap>> kasalariGetir();
    QList<QVariantMap> depolariGetir();

    // aramaTuru 1: the customers not assigned to the code, 2: the code's customers.
    // No rows when the call failed or gave no list, and then the answer says why.
    QCoro::Task<ListeOkumasi> personelCarileriGetir(
        QString atanmayanCarilerAranan, QString personelCarileriAranan, int aramaTuru, QString personelSpecode);
    // The answer as it came; its SonucJSON is 2 when the customer belongs to another salesman.
    QCoro::Task<IslemSonucu> personelCariAta(qint64 cariID, QString specode, bool guncelle = false);
    QCoro::Task<IslemSonucu> cariAtamaSil(qint64 cariID);

    // The page records of the Turkish culture only; none when the call failed or the answer
    // holds no map, and then the answer says why.
    struct SayfaOkumasi
    {
        std::optional<QList<QVariantMap>> sayfalar;
        IslemSonucu cevap;
    };
    QCoro::Task<SayfaOkumasi> sayfalariGetir(qint64 personelId, qint64 yetkiId);
    // The answer as it came, so that a refused save is not taken for a saved one.
    QCoro::Task<IslemSonucu> personelSayfaKaydet(QVariantList sayfalar, qint64 personelId);
    // The answer's code; 99 when it has none.
    QCoro::Task<IslemSonucu> personelYetkiKopyala(qint64 hedefPersonelId, qint64 kaynakPersonelId, int kopyalamaTuru);
    QCoro::Task<QList<QVariantMap>> personelNumaraSablonlariGetir();

    // Side 1: the five start actions; any other side: the delete action. A new list each time.
    static QList<Eylem> startEndActionList(int side);
    // The chosen action's buttonID, "btnDetay" for the header, none when dismissed.
    QCoro::Task<std::optional<QString>> personelClick(QVariantMap personel);

private:
    QCoro::Task<QList<QVariantMap>> listeGetir(QString yol);

    KavHttp m_http;
    BllDepo m_depo;
    BllKullanici m_kullanici;
};
