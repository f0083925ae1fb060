/*
 * Declares the reference-data screens, each a MasterFrame subclass. A subclass overrides
 * rowValues, and duplicateKey where its duplicateSql tests a parent key as well as the name. Some
 * also expose getters that resolve a chosen parent list entry to its key. frmPerson alone
 * overrides pickRow.
 */
#pragma once

#include "masters/MasterFrame.h"

// The reference masters. Each is the master frame with its own fields, grid,
// messages and rules; the frame does the rest.

namespace tamberlo::masters {

class frmcountrymaster : public MasterFrame
{
    Q_OBJECT
public:
    explicit frmcountrymaster(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    QVariantList rowValues() override;
};

class frmstatemaster : public MasterFrame
{
    Q_OBJECT
public:
    explicit frmstatemaster(const ScreenContext &context, QWidget *parent = nullptr);
    qint64 GetCountryCode() const;

protected:
    QVariantList duplicateKey() override;
    QVariantList rowValues() override;
};

class frmdistrictmaster : public MasterFrame
{
    Q_OBJECT
public:
    explicit frmdistrictmaster(const ScreenContext &context, QWidget *parent = nullptr);
    qint64 GetStateCode() const;

protected:
    QVariantList duplicateKey() override;
    QVariantList rowValues() override;
};

// GetDistrictCode reads the district list; the state list only narrows it.
class FRMBLOCKMASTER : public MasterFrame
{
    Q_OBJECT
public:
    explicit FRMBLOCKMASTER(const ScreenContext &context, QWidget *parent = nullptr);
    qint64 GetDistrictCode() const;

protected:
    QVariantList duplicateKey() override;
    QVariantList rowValues() override;
};

// GetBlockCode is private here, while the other screens' parent-key getters are public.
class frmsankulmaster : public MasterFrame
{
    Q_OBJECT
public:
    explicit frmsankulmaster(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    QVariantList duplicateKey() override;
    QVariantList rowValues() override;

private:
    qint64 GetBlockCode() const;
};

// Without a duplicateKey override, the duplicate test is by name alone.
class frmdiagmaster : public MasterFrame
{
    Q_OBJECT
public:
    explicit frmdiagmaster(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    QVariantList rowValues() override;
};

class frmscreeningcenter : public MasterFrame
{
    Q_OBJECT
public:
    explicit frmscreeningcenter(const ScreenContext &context, QWidget *parent = nullptr);
    qint64 GetSankulCode() const;

protected:
    QVariantList duplicateKey() override;
    QVariantList rowValues() override;
};

// The same holds for frmawmaster and frmscmaster: the duplicate test is by name alone, and the ID
// comes from the screen's counter setting.
class frmvcmaster : public MasterFrame
{
    Q_OBJECT
public:
    explicit frmvcmaster(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    QVariantList rowValues() override;
};

class frmawmaster : public MasterFrame
{
    Q_OBJECT
public:
    explicit frmawmaster(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    QVariantList rowValues() override;
};

class frmscmaster : public MasterFrame
{
    Q_OBJECT
public:
    explicit frmscmaster(const ScreenContext &context, QWidget *parent = nullptr);

protected:
    QVariantList rowValues() override;
};

class frmPerson : public MasterFrame
{
    Q_OBJECT
public:
    explicit frmPerson(const ScreenContext &context, QWidget *parent = nullptr);
    // The code of the chosen type, and the school or anganwadi centre chosen for it.
    QString GetPersonTypeCode() const;
    QString GetCenterCode() const;

protected:
    QVariantList duplicateKey() override;
    QVariantList rowValues() override;
    // This override runs its lookups before calling the base pickRow, then restores the centre,
    // block and gender.
    void pickRow(int row) override;

private:
    QString GetRowCenterName(int row) const;
};

} // namespace tamberlo::masters
