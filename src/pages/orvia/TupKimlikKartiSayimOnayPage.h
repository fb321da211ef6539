/*
 * Declares the last step of a count as two objects: a state that sorts the cylinders, asks and
 * posts, and a widget that draws the groups. The page owns the state and calls its init() while it
 * is being built.
 */
#pragma once

#include "KavHttp.h"
#include "TupKimlikKartiSayimBack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The end of a count: new, old and stable cylinders, and the corrections sent for them.
class TupKimlikKartiSayimOnayPageState : public QObject
{
    Q_OBJECT
public:
    TupKimlikKartiSayimOnayPageState(QList<QVariantMap> beklenenler, QList<QVariantMap> satirlar, int mod,
        std::optional<QVariantMap> musteri, std::optional<QVariantMap> depo, QWidget *baglam = nullptr);

    // False when there is nothing to correct.
    bool init();
    // The result the screen closes with: 1 sent, nothing otherwise.
    QCoro::Task<std::optional<int>> islemiTamamla();
    // True only when the service accepted the corrections.
    QCoro::Task<bool> sayimKaydet(qint64 hedefDepo);

    // The three groups are empty until init() has run.
    QList<QVariantMap> yeniSatirlar;
    QList<QVariantMap> stabilSatirlar;
    QList<QVariantMap> eskiTupler;
    // The defaults below are posted for whichever place was not counted.
    qint64 musteriRef = -1;
    qint64 depoNr = -99;
    // 2 is a customer count; it only picks the place mark here.
    int mod = 1;

Q_SIGNALS:
    void uyari(const QString &baslik, const QString &mesaj);

private:
    QList<QVariantMap> m_beklenenler;
    QList<QVariantMap> m_satirlar;
    std::optional<QVariantMap> m_musteri;
    std::optional<QVariantMap> m_depo;
    // Becomes null by itself if the widget is destroyed.
    QPointer<QWidget> m_baglam;
    KavHttp m_http;
};

class TupKimlikKartiSayimOnayPage : public QWidget
{
    Q_OBJECT
public:
    TupKimlikKartiSayimOnayPage(QList<QVariantMap> beklenenler, QList<QVariantMap> satirlar, int mod,
        std::optional<QVariantMap> musteri, std::optional<QVariantMap> depo, QWidget *parent = nullptr);
    ~TupKimlikKartiSayimOnayPage() override;

    TupKimlikKartiSayimOnayPageState &state() { return *m_state; }
    QCoro::Task<void> islemiTamamla();

private:
    QWidget *belgeListeOlustur(const QList<QVariantMap> &satirlar, const QString &metin);

    // Dies with the page, which ends the state's waiting tasks at their next pointer test.
    std::unique_ptr<TupKimlikKartiSayimOnayPageState> m_state;
};
