#pragma once

#include "DolumBack.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAdvancedTable;
class QLineEdit;
class QVBoxLayout;

// The filling batches of a period by batch number, with their analysis and their print.
class DolumRaporlariPageState : public QObject
{
    Q_OBJECT
public:
    explicit DolumRaporlariPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QVariantMap filtre; // {aranan, dolumNumarasi, tarih1, tarih2}
    QList<QVariantMap> kayitlar;
    QList<QVariantMap> satirlar;

    QCoro::Task<void> init();
    std::optional<QVariantMap> grupluDolumGetir(const QString &partiNo) const;
    static bool analizVar(const QVariantMap &kayit);
    void yazdir(const QVariantMap &kayit);
    // The batch's analysis page; the report is read again when it closes.
    QCoro::Task<void> analizAc(QVariantMap kayit);

Q_SIGNALS:
    void degisti();

private:
    DolumBack m_dolum;
};

class DolumRaporlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit DolumRaporlariPage(QWidget *parent = nullptr);
    ~DolumRaporlariPage() override;
    DolumRaporlariPageState *state() const { return m_state; }
    KwAdvancedTable *tablo() const;
    // The drawer's borderless text field.
    QLineEdit *drawerTextFormField(const QString &deger, std::function<void(QString)> degisti);

private:
    DolumRaporlariPageState *m_state;
    std::unique_ptr<class RaporCercevesi> m_cerceve;
};
