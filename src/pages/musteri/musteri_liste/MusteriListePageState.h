#pragma once

#include "KavLocalStorage.h"
#include "MusteriListeBack.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

class QWidget;

// The customer list's state and operations, without widgets. Modes: 0 the customer menu,
// 1 pick one (the row), 2 cylinder dispatch, 3 the document-copy picker ({cari, islem}),
// 4 pick several (the selection), 5 the retail picker (an M_CLCARD).
class MusteriListePageState : public QObject
{
    Q_OBJECT
public:
    explicit MusteriListePageState(int mod, QObject *parent = nullptr);

    int mod() const { return m_mod; }
    MusteriListeBack &back() { return m_back; }

    // Searches with the filter map and applies the stored sort.
    void getMusteriler(const QString &aranan = QString());
    void setSiralama(qint64 secim);
    // The sort dialog; only a choice above 0 is applied.
    QCoro::Task<void> siralamaSec(QWidget *context);
    // The money button: debtors only, or back to no balance filter.
    void bakiyeDegistir();
    QCoro::Task<void> barkodOkut();

    bool cokluSecimListesindeVarmi(const QVariant &logicalRef) const;
    void cokluSecimListesiAyarla(bool secili, const QVariantMap &satir);

    // A row tapped, by the mode.
    QCoro::Task<void> satirTiklandi(QWidget *context, QVariantMap satir);
    // A slide action of a row.
    QCoro::Task<void> eylem(QWidget *context, QVariantMap satir, QString buttonID);
    QCoro::Task<void> orviaIrsaliyePage(QWidget *context, QVariantMap satir);
    void orviaIrsaliyePageNavPush(QWidget *context, const QVariantMap &satir, bool vadeDurumu);
    QCoro::Task<void> musteriEkle(QWidget *context);
    // The check button of mode 4.
    void secimiBitir();
    // A special-code field's picker; `anahtar` is OZEL_KOD … OZEL_KOD5 or YETKI_KOD.
    QCoro::Task<void> kodSec(QWidget *context, QString anahtar);
    static QVariantMap kodSecimArgumanlari(const QString &anahtar);

    bool musteriEkleyebilir() const;
    QString siralamaAdi() const;
    qint64 siralama() const { return m_siralama; }
    bool bakiyeAcik() const { return m_bakiyeAcik; }

    QString aranan; // the search field's text
    QVariantMap filtre;
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    const QList<QVariantMap> &secimler() const { return m_secimler; }

    static MusteriAramaFiltresi aramaFiltresi(const QVariantMap &filtre);

Q_SIGNALS:
    void degisti();
    // The page closes with this result.
    void kapat(const QVariant &sonuc);

private:
    int m_mod;
    MusteriListeBack m_back;
    KavLocalStorage m_depo;
    QList<QVariantMap> m_satirlar;
    QList<QVariantMap> m_secimler;
    qint64 m_siralama;
    bool m_bakiyeAcik = false;
};
