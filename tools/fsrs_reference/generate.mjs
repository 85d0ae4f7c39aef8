// Writes the review scheduler's reference table: review sequences run through
// the reference implementation, one row per review. Run once from this folder:
// `npm ci && npm run generate`.
//
// Times are day counts (days since 30 December 1899). The reference keeps
// dates in UTC and counts calendar days in UTC, so a UTC date here stands for
// the learner's local date in the program.
import { writeFileSync } from 'node:fs';
import { fsrs, createEmptyCard, Rating, State, FSRSVersion } from 'ts-fsrs';

const MS_PER_DAY = 86400000;
const DAY_COUNT_OF_UNIX_EPOCH = 25569;
const MINUTE = 60000;
const HOUR = 60 * MINUTE;
const DAY = MS_PER_DAY;

// Every review is whole days: no learning steps, and no fuzz so the table is
// repeatable. Same-day reviews use the short-term stability of FSRS-6.
const scheduler = fsrs({
  request_retention: 0.9,
  maximum_interval: 36500,
  enable_fuzz: false,
  enable_short_term: true,
  learning_steps: [],
  relearning_steps: [],
});

const dayCount = (date) => date.getTime() / MS_PER_DAY + DAY_COUNT_OF_UNIX_EPOCH;

// Each step: the gap since the previous review (or the start) and the grade.
const A = Rating.Again, H = Rating.Hard, G = Rating.Good, E = Rating.Easy;
const handWritten = [
  // Right every time, each review on its due day.
  { start: '2026-03-02T09:00:00Z', steps: [[0, G], [2 * DAY, G], [10 * DAY, G], [40 * DAY, G], [130 * DAY, G]] },
  // Several tests on one day, then a lapse and a recovery.
  { start: '2026-03-02T08:00:00Z', steps: [[0, G], [20 * MINUTE, G], [3 * HOUR, A], [2 * HOUR, G], [DAY, G], [4 * DAY, A], [10 * MINUTE, A], [DAY, H], [3 * DAY, G]] },
  // Wrong at first sight, wrong again the same day, then right.
  { start: '2026-05-10T20:00:00Z', steps: [[0, A], [30 * MINUTE, A], [15 * HOUR, G], [DAY, G], [2 * DAY, E]] },
  // Late evening and early next morning: one calendar day but less than 24 hours.
  { start: '2026-01-15T23:30:00Z', steps: [[0, G], [8 * HOUR, G], [23 * HOUR, H], [25 * HOUR, G], [47 * HOUR, A]] },
  // Long breaks: stability far beyond the gap, and a lapse after a year.
  { start: '2025-06-01T12:00:00Z', steps: [[0, E], [30 * DAY, E], [200 * DAY, G], [365 * DAY, A], [DAY, G], [60 * DAY, G]] },
  // Hard answers throughout: difficulty climbs towards its ceiling.
  { start: '2026-02-01T10:00:00Z', steps: [[0, H], [DAY, H], [DAY, H], [2 * DAY, H], [3 * DAY, H], [5 * DAY, H], [8 * DAY, H]] },
  // Repeated lapses: difficulty and stability at their floors.
  { start: '2026-02-01T10:00:00Z', steps: [[0, A], [DAY, A], [DAY, A], [DAY, A], [2 * HOUR, A], [DAY, A], [DAY, G]] },
  // Graded late (well past due) and early (well before due).
  { start: '2026-04-01T07:00:00Z', steps: [[0, G], [9 * DAY, G], [DAY, G], [DAY, E], [80 * DAY, G], [2 * DAY, A], [45 * DAY, G]] },
];

// Repeatable pseudo-random sequences (mulberry32) for breadth.
function mulberry32(seed) {
  return () => {
    seed |= 0;
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function randomSequence(random) {
  const pick = (items) => items[Math.floor(random() * items.length)];
  const gapKinds = [
    () => Math.round(random() * 180) * MINUTE,            // the same day, mostly
    () => (1 + Math.floor(random() * 30)) * HOUR,         // across one night or two
    () => (1 + Math.floor(random() * 7)) * DAY + Math.round(random() * 600) * MINUTE,
    () => (5 + Math.floor(random() * 60)) * DAY,
    () => (30 + Math.floor(random() * 400)) * DAY,
  ];
  const grades = [A, A, H, G, G, G, G, E];
  const start = Date.UTC(2025, 0, 1) + Math.floor(random() * 500) * DAY + Math.round(random() * 1439) * MINUTE;
  const length = 4 + Math.floor(random() * 12);
  const steps = [];
  for (let i = 0; i < length; i++)
    steps.push([i === 0 ? 0 : pick(gapKinds)(), pick(grades)]);
  return { start: new Date(start).toISOString(), steps };
}

const random = mulberry32(20260302);
const sequences = [...handWritten];
for (let i = 0; i < 32; i++)
  sequences.push(randomSequence(random));

const rows = [
  `# ${FSRSVersion}; retention 0.9, no fuzz, short-term on, no learning steps`,
  'sequence,step,time,grade,recall_before,stability,difficulty,elapsed_days,scheduled_days,due,reps,lapses',
];
sequences.forEach((sequence, index) => {
  let time = new Date(sequence.start).getTime();
  let card = createEmptyCard(new Date(time));
  sequence.steps.forEach(([gap, grade], step) => {
    time += gap;
    const now = new Date(time);
    const recallBefore = scheduler.get_retrievability(card, now, false);
    const { card: next } = scheduler.next(card, now, grade);
    if (next.state !== State.Review)
      throw new Error(`sequence ${index} step ${step}: left in state ${State[next.state]}`);
    rows.push([index, step, dayCount(now), grade, recallBefore, next.stability, next.difficulty,
      next.elapsed_days, next.scheduled_days, dayCount(next.due), next.reps, next.lapses].join(','));
    card = next;
  });
});

const target = process.argv[2];
if (!target)
  throw new Error('usage: node generate.mjs OUTPUT.csv');
writeFileSync(target, rows.join('\n') + '\n');
console.log(`${rows.length - 2} reviews in ${sequences.length} sequences written to ${target}`);
