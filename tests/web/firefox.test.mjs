// The core browser tests in Firefox ESR (engine-suite.mjs).
import {coreSuite} from './engine-suite.mjs';

coreSuite('firefox');
