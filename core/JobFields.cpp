#include "core/JobFields.h"

#include "core/NumberText.h"
#include "core/Real.h"

namespace vane::core {
namespace {

double ReadReal(const FieldServices& fields, Field field, double emptyValue) {
  return NumberOrDefault(fields.FieldText(field), emptyValue);
}

// Raises D to what the cutter and the pitch between starts need:
// D >= toolD + (14 × P × √3/2) / (8 × N). N = 0 throws before anything changes.
void ApplyMinimumDiameter(ThreadJob& job, FieldServices& fields) {
  const double least = (Real(14) * job.P * kHalfRootThree / (Real(8) * job.N)).Stored();
  if ((Real(job.D) - job.toolD) - least < Real(0)) {
    job.D = (Real(least) + job.toolD).Stored();
    RewriteField(fields, Field::D, GeneralText(job.D));
  }
}

}  // namespace

std::string_view FieldEditName(Field field) {
  switch (field) {
    case Field::toolD:
      return "toolDEdit";
    case Field::toolD1:
      return "toolD1Edit";
    case Field::toolL:
      return "toolLEdit";
    case Field::toolL1:
      return "toolL1Edit";
    case Field::toolN:
      return "toolNEdit";
    case Field::CX:
      return "CXEdit";
    case Field::CY:
      return "CYEdit";
    case Field::CZ:
      return "CZEdit";
    case Field::SA:
      return "SAEdit";
    case Field::D:
      return "DEdit";
    case Field::F:
      return "FEdit";
    case Field::G:
      return "GEdit";
    case Field::L:
      return "LEdit";
    case Field::N:
      return "NEdit";
    case Field::P:
      return "PEdit";
    case Field::Header:
      return "GCodeHeaderEdit";
    case Field::Footer:
      return "GCodeFooterEdit";
  }
  return "";
}

void RewriteField(FieldServices& fields, Field field, const std::string& text) {
  fields.SetRecalcOnChange(false);
  fields.SetFieldText(field, text);
  fields.SetRecalcOnChange(fields.RecalcEnabled());
}

void LoadFieldsFromJob(const ThreadJob& job, FieldServices& fields) {
  fields.SetRecalcOnChange(false);
  fields.SetFieldText(Field::toolD, GeneralText(job.toolD));
  fields.SetFieldText(Field::toolD1, GeneralText(job.toolD1));
  fields.SetFieldText(Field::toolL, GeneralText(job.toolL));
  fields.SetFieldText(Field::toolL1, GeneralText(job.toolL1));
  fields.SetFieldText(Field::toolN, IntegerText(job.toolN));
  fields.SetFieldText(Field::CX, GeneralText(job.CX));
  fields.SetFieldText(Field::CY, GeneralText(job.CY));
  fields.SetFieldText(Field::CZ, GeneralText(job.CZ));
  fields.SetFieldText(Field::F, GeneralText(job.F));
  fields.SetFieldText(Field::SA, GeneralText(job.SA));
  fields.SetFieldText(Field::D, GeneralText(job.D));
  fields.SetFieldText(Field::G, GeneralText(job.G));
  fields.SetFieldText(Field::L, GeneralText(job.L));
  fields.SetFieldText(Field::N, IntegerText(job.N));
  fields.SetFieldText(Field::P, GeneralText(job.P));
  fields.SetFieldText(Field::Header, job.Header);
  fields.SetFieldText(Field::Footer, job.Footer);
  fields.SetRecalcOnChange(fields.RecalcEnabled());
}

void ReadJobFromFields(ThreadJob& job, FieldServices& fields, const ProgramTraits& traits) {
  job.toolD = ReadReal(fields, Field::toolD, 6);
  job.toolD1 = ReadReal(fields, Field::toolD1, 4);
  job.toolL = ReadReal(fields, Field::toolL, 12);
  job.toolL1 = ReadReal(fields, Field::toolL1, 2);
  job.toolN = IntegerOrDefault(fields.FieldText(Field::toolN), 0);
  job.CX = ReadReal(fields, Field::CX, 0);
  job.CY = ReadReal(fields, Field::CY, 0);
  job.CZ = ReadReal(fields, Field::CZ, 0);
  job.F = ReadReal(fields, Field::F, 100);
  job.SA = ReadReal(fields, Field::SA, 0);
  job.D = ReadReal(fields, Field::D, 12);
  job.G = ReadReal(fields, Field::G, 2);
  job.L = ReadReal(fields, Field::L, job.toolL);
  if (job.L > job.toolL) {
    job.L = job.toolL;
    RewriteField(fields, Field::L, GeneralText(job.L));
  }
  job.N = IntegerOrDefault(fields.FieldText(Field::N), 1);
  job.P = ReadReal(fields, Field::P, traits.emptyPitch);
  if (traits.minimumDiameterRule) ApplyMinimumDiameter(job, fields);

  job.Header = fields.FieldText(Field::Header);
  job.Footer = fields.FieldText(Field::Footer);
  job.toolDText = fields.FieldText(Field::toolD);
  job.DText = fields.FieldText(Field::D);
  job.PText = fields.FieldText(Field::P);
  job.LText = fields.FieldText(Field::L);
  job.CXText = fields.FieldText(Field::CX);
  job.CYText = fields.FieldText(Field::CY);
  job.CZText = fields.FieldText(Field::CZ);
  job.SAText = fields.FieldText(Field::SA);
}

}  // namespace vane::core
